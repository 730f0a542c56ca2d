// Where the real executable writes, on real file systems and nodes: a full
// file system, a device, a FIFO, a symlink with a hard link, standard output
// as a pipe, a closed standard input, a tight address-space limit and a
// display that cannot be opened. Each with its outcome and exit status.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/time.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <random>
#include <thread>

#include "tests/cli/command_runner.h"

namespace {

using clitest::readFile;
using clitest::runProgram;
using clitest::TempDir;
using clitest::writeFile;

const std::string kEan128 = EAN128_CLI_PATH;

// GS1's message checks are not what these tests are about.
clitest::Outcome run(std::vector<std::string> args, const std::string& input = "") {
  args.insert(args.begin(), "--lint=off");
  return clitest::runEan128(args, input);
}

// Runs a shell line in which $E is the executable.
clitest::Outcome shell(const std::string& line, const std::string& input = "") {
  return runProgram("/bin/sh", {"-c", "E='" + kEan128 + "'; " + line}, input, "");
}

std::vector<std::string> namesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

bool leftoverTemporaries(const std::filesystem::path& dir) {
  for (const std::string& name : namesIn(dir)) {
    if (name[0] == '.') return true;
  }
  return false;
}

// A tmpfs of `bytes` mounted on a fresh directory, unmounted at the end.
class SmallFileSystem {
 public:
  explicit SmallFileSystem(long long bytes) {
    if (::geteuid() != 0) {
      why_ = "not root: cannot mount a small file system";
      return;
    }
    const std::string options = "size=" + std::to_string(bytes);
    if (::mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, options.c_str()) != 0) {
      why_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~SmallFileSystem() {
    if (mounted_) ::umount2(dir_.path().c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }
  std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }
  const std::filesystem::path& path() const { return dir_.path(); }

  // Leaves about `bytes` free.
  void fillLeaving(long long bytes) {
    const auto space = std::filesystem::space(dir_.path());
    const long long fill = static_cast<long long>(space.available) - bytes;
    if (fill > 0) writeFile(dir_ / "fill", std::string(static_cast<std::size_t>(fill), 'f'));
  }

 private:
  TempDir dir_;
  bool mounted_ = false;
  std::string why_;
};

TEST(OutputTarget, FullFileSystemKeepsTheOldFileAndSaysWhy) {
  SmallFileSystem fs(256 * 1024);
  if (!fs.mounted()) GTEST_SKIP() << fs.why();
  writeFile(fs / "keep.txt", "old contents\n");
  fs.fillLeaving(0);
  const std::string keep = (fs / "keep.txt").string();
  const auto small = run({"-o", keep, "(10)A"});
  EXPECT_EQ(small.status, 1);
  EXPECT_EQ(small.err, "ean128: cannot write " + keep + ": No space left on device\n");
  EXPECT_EQ(readFile(fs / "keep.txt"), "old contents\n");

  // Larger than a block, smaller than the old free space: cut mid-way before.
  std::filesystem::remove(fs / "fill");
  fs.fillLeaving(8 * 1024);
  std::string batch;
  for (int k = 0; k < 1000; ++k) batch += "(10)LINE" + std::to_string(k) + "\n";
  const auto cut = run({"-f", "hri", "-o", keep, "-b", "-"}, batch);
  EXPECT_EQ(cut.status, 1);
  EXPECT_NE(cut.err.find("No space left on device"), std::string::npos) << cut.err;
  EXPECT_EQ(readFile(fs / "keep.txt"), "old contents\n");
  EXPECT_FALSE(leftoverTemporaries(fs.path()));
}

TEST(OutputTarget, AHardLinkedFileOnAFullDiskKeepsItsOldContent) {
  SmallFileSystem fs(1024 * 1024);
  if (!fs.mounted()) GTEST_SKIP() << fs.why();
  std::string old;
  for (int k = 0; k < 900; ++k) old += "old line " + std::to_string(k) + "\n";
  writeFile(fs / "hl.txt", old);
  std::filesystem::create_hard_link(fs / "hl.txt", fs / "other.txt");
  std::string batch;
  for (int k = 0; k < 12000; ++k) batch += "(10)LINE" + std::to_string(k) + "\n";
  // Room for the new content's temporary copy, not for it twice.
  fs.fillLeaving(260 * 1024);
  const std::string target = (fs / "hl.txt").string();
  const auto r = run({"-f", "hri", "-o", target, "-b", "-"}, batch);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "ean128: cannot write " + target + ": No space left on device\n");
  EXPECT_TRUE(readFile(fs / "hl.txt") == old) << "the old content was overwritten";
  EXPECT_TRUE(readFile(fs / "other.txt") == old) << "the other name lost its content";
  EXPECT_FALSE(leftoverTemporaries(fs.path())) << ::testing::PrintToString(namesIn(fs.path()));
  // With room, both names get the new content.
  std::filesystem::remove(fs / "fill");
  EXPECT_EQ(run({"-f", "hri", "-o", target, "-b", "-"}, batch).status, 0);
  EXPECT_TRUE(readFile(fs / "other.txt") == batch);
}

TEST(OutputTarget, ImageBatchOnAFullFileSystemLeavesOnlyWholeImages) {
  SmallFileSystem fs(1024 * 1024);
  if (!fs.mounted()) GTEST_SKIP() << fs.why();
  std::string batch;
  for (int k = 0; k < 2000; ++k) batch += "(01)0950110153000(21)" + std::to_string(k) + "\n";
  const auto r = run({"-f", "png", "-o", (fs / "l-%d.png").string(), "-b", "-"}, batch);
  EXPECT_EQ(r.status, 1);
  int written = 0;
  for (const std::string& name : namesIn(fs.path())) {
    const std::string png = readFile(fs / name);
    ASSERT_GE(png.size(), 12u) << name;
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND") << name << " is cut";
    ++written;
  }
  EXPECT_GT(written, 0);
  EXPECT_LT(written, 2000);
  const auto messages = std::count(r.err.begin(), r.err.end(), '\n');
  EXPECT_EQ(messages, 2000 - written) << "every image not written is reported";
  EXPECT_NE(r.err.find(": No space left on device\n"), std::string::npos);
  EXPECT_FALSE(leftoverTemporaries(fs.path()));
}

TEST(OutputTarget, ADeviceIsWrittenIntoNotReplaced) {
  TempDir dir;
  std::string node = "/dev/null";
  if (::geteuid() == 0) {  // a node of our own, so a fault could not break the machine's
    node = (dir / "null").string();
    ASSERT_EQ(::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0) << std::strerror(errno);
  }
  for (const char* format : {"text", "png"}) {
    const auto r = run({"-f", format, "-o", node, "(10)A"});
    EXPECT_EQ(r.status, 0) << format << ": " << r.err;
    struct stat st {};
    ASSERT_EQ(::stat(node.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << format << ": the device was replaced";
  }
  if (std::filesystem::exists("/dev/full")) {
    const auto full = run({"-o", "/dev/full", "(10)A"});
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "ean128: cannot write /dev/full: No space left on device\n");
  }
}

TEST(OutputTarget, AFifoIsWrittenIntoNotReplaced) {
  TempDir dir;
  const std::string fifo = (dir / "pipe").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string got;
  std::thread reader([&] { got = readFile(fifo); });
  const auto r = run({"-f", "hri", "-o", fifo, "(10)A", "(10)B"});
  reader.join();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(got, "(10)A\n(10)B\n");
  struct stat st {};
  ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(OutputTarget, ASymlinkWritesThroughKeepingHardLinksModeAndOwner) {
  TempDir dir;
  writeFile(dir / "real.txt", "old\n");
  ::chmod((dir / "real.txt").c_str(), 0640);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown((dir / "real.txt").c_str(), 1234, 5678), 0);
  }
  std::filesystem::create_hard_link(dir / "real.txt", dir / "other-name.txt");
  std::filesystem::create_symlink("real.txt", dir / "link.txt");
  const auto r = run({"-f", "hri", "-o", (dir / "link.txt").string(), "(10)NEW"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txt"));
  EXPECT_EQ(readFile(dir / "real.txt"), "(10)NEW\n");
  EXPECT_EQ(readFile(dir / "other-name.txt"), "(10)NEW\n") << "the hard link was broken";
  struct stat st {};
  ASSERT_EQ(::stat((dir / "real.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_nlink, 2u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 5678u);
  }
  // A plain file, replaced whole, keeps its mode and owner too.
  writeFile(dir / "plain.txt", "old\n");
  ::chmod((dir / "plain.txt").c_str(), 0604);
  if (root) {
    ASSERT_EQ(::chown((dir / "plain.txt").c_str(), 1234, 5678), 0);
  }
  EXPECT_EQ(run({"-f", "hri", "-o", (dir / "plain.txt").string(), "(10)P"}).status, 0);
  ASSERT_EQ(::stat((dir / "plain.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  if (root) {
    EXPECT_EQ(st.st_uid, 1234u);
  }
  // A link to a file not there yet creates it.
  std::filesystem::create_symlink("later.txt", dir / "dangling.txt");
  EXPECT_EQ(run({"-f", "hri", "-o", (dir / "dangling.txt").string(), "(10)L"}).status, 0);
  EXPECT_EQ(readFile(dir / "later.txt"), "(10)L\n");
  EXPECT_FALSE(leftoverTemporaries(dir.path()));
}

TEST(OutputTarget, StandardOutputByNameIntoAPipe) {
  for (const char* name : {"-", "/dev/stdout"}) {
    const auto r = shell(std::string("{ \"$E\" --lint=off -f hri -o ") + name + " '(10)A'; echo \"status $?\" >&2; } | cat");
    EXPECT_EQ(r.out, "(10)A\n") << name;
    EXPECT_EQ(r.err, "status 0\n") << name;
  }
  // Appended to, as >> asked, not replaced.
  TempDir dir;
  writeFile(dir / "log", "before\n");
  const auto r = shell("\"$E\" --lint=off -f hri -o /dev/stdout '(10)B' >> '" + (dir / "log").string() + "'");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(readFile(dir / "log"), "before\n(10)B\n");
}

TEST(OutputTarget, ClosedStandardStreamsAreNamedAsTheCause) {
  const auto in = shell("exec \"$E\" --lint=off -b - <&-");
  EXPECT_EQ(in.status, 2);
  EXPECT_EQ(in.err, "ean128: cannot read standard input: it is closed\n");
  const auto out = shell("exec \"$E\" --lint=off '(10)A' >&-");
  EXPECT_EQ(out.status, 1);
  EXPECT_EQ(out.err, "ean128: cannot write to standard output: Bad file descriptor\n");
  // A file opened while standard input is closed is never read as the batch.
  TempDir dir;
  const auto png = shell("exec \"$E\" --lint=off -f png -o '" + (dir / "l-%d.png").string() + "' -b - <&-");
  EXPECT_EQ(png.status, 2);
  EXPECT_EQ(png.err, "ean128: cannot read standard input: it is closed\n");
}

TEST(OutputTarget, AMillionLinesToAFileInLittleMemory) {
#ifdef EAN128_SANITIZE
  GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
#endif
  TempDir dir;
  {
    std::ofstream lines(dir / "lines.txt", std::ios::binary);
    for (int k = 0; k < 1'000'000; ++k) lines << "(10)A" << k << '\n';
  }
  const std::string out = (dir / "out.txt").string();
  // 60 MiB of address space: the program, its libraries and its buffers.
  const auto r = shell("ulimit -v 61440; exec \"$E\" --lint=off -f codes -o '" + out + "' -b '" + (dir / "lines.txt").string() +
                       "'");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::ifstream written(out, std::ios::binary);
  long long lines = 0;
  std::string line;
  while (std::getline(written, line)) ++lines;
  EXPECT_EQ(lines, 1'000'000);
}

TEST(OutputTarget, NoDisplayIsNeededWhateverThePlatformSays) {
  TempDir dir;
  const std::string png = (dir / "l.png").string();
  const auto r = shell("QT_QPA_PLATFORM=xcb DISPLAY= WAYLAND_DISPLAY= exec \"$E\" --lint=off -f png -o '" + png + "' '(10)A'");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(readFile(png).substr(1, 3), "PNG");
}

TEST(OutputTarget, AnInstalledCommandFindsItsPngWriter) {
  TempDir prefix;
  const auto installed = runProgram(EAN128_CMAKE, {"--install", EAN128_BUILD_DIR, "--prefix", prefix.path().string()});
  ASSERT_EQ(installed.status, 0) << installed.err;
  const std::string png = (prefix / "l.png").string();
  const auto r = runProgram((prefix / "bin" / "ean128").string(), {"-f", "png", "-o", png, "(01)09501101530003"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(readFile(png).substr(1, 3), "PNG");
  // Without its module, PNG fails with a reason; text still works.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(prefix.path())) {
    if (entry.path().filename() == "ean128-png.so") std::filesystem::remove(entry.path());
  }
  const auto without = runProgram((prefix / "bin" / "ean128").string(), {"-f", "png", "-o", png, "(01)09501101530003"});
  EXPECT_EQ(without.status, 1);
  EXPECT_NE(without.err.find("the PNG writer ean128-png.so is not installed"), std::string::npos) << without.err;
  EXPECT_EQ(runProgram((prefix / "bin" / "ean128").string(), {"(01)09501101530003"}).status, 0);
}

TEST(OutputTarget, TheExecutableLinksNoQt) {
  const auto r = runProgram("/usr/bin/readelf", {"-d", kEan128});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("(NEEDED)"), std::string::npos);
  EXPECT_EQ(r.out.find("libQt"), std::string::npos) << r.out;
  // Nor, for the runs that write text, the image libraries: the PNG module has them.
  EXPECT_EQ(r.out.find("libpng"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("libfreetype"), std::string::npos) << r.out;
}

TEST(OutputTarget, ThePngModuleLoadsZlibAlone) {
  // Its captions come from outlines built in: no font renderer, no font
  // file, and the PNG container is written by hand.
  const std::string module = (std::filesystem::path(kEan128).parent_path() / "ean128-png.so").string();
  const auto r = runProgram("/usr/bin/readelf", {"-d", module});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("[libz.so"), std::string::npos) << r.out;
  for (const char* library : {"libpng", "libfreetype"}) {
    EXPECT_EQ(r.out.find(library), std::string::npos) << library << "\n" << r.out;
  }
}

TEST(OutputTarget, AnUnreadableBatchLeavesTheOldOutput) {
  TempDir dir;
  writeFile(dir / "out.txt", "old\n");
  const auto r = run({"-o", (dir / "out.txt").string(), "-b", (dir / "missing.txt").string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(readFile(dir / "out.txt"), "old\n");
  EXPECT_FALSE(leftoverTemporaries(dir.path()));
}

TEST(OutputTarget, ABatchLongerThanOneSyncLandsWhole) {
  TempDir dir;
  std::string batch;
  for (int k = 0; k < 600; ++k) batch += "(10)L" + std::to_string(k) + "\n";
  const auto r = run({"-f", "svg", "-o", (dir / "l-%d.svg").string(), "-b", "-"}, batch);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(namesIn(dir.path()).size(), 600u);
  EXPECT_FALSE(leftoverTemporaries(dir.path()));
  EXPECT_NE(readFile(dir / "l-600.svg").find("(10)L599"), std::string::npos);
}

TEST(OutputTarget, ASignalMidBatchLeavesNoTemporaryFiles) {
  TempDir dir;
  // Ten lines, then standard input stays open while the images wait for
  // their shared sync; the run is then stopped.
  const auto r = shell("{ for k in 1 2 3 4 5 6 7 8 9 10; do echo \"(01)0950110153000(21)$k\"; done; sleep 3; } | "
                       "\"$E\" --lint=off -f png -o '" + (dir / "l-%d.png").string() + "' -b - & pid=$!; "
                       "sleep 1; kill -TERM $pid; wait $pid; echo \"status $?\"");
  EXPECT_EQ(r.out, "status 143\n") << r.err;
  EXPECT_FALSE(leftoverTemporaries(dir.path())) << ::testing::PrintToString(namesIn(dir.path()));
}

// Bit depth from IHDR and pixels per metre from pHYs.
struct PngHeader {
  int depth = 0;
  long long perMetre = 0;
};

PngHeader pngHeader(const std::string& png) {
  PngHeader h;
  const auto u32 = [&](std::size_t at) {
    return (static_cast<long long>(static_cast<unsigned char>(png[at])) << 24) |
           (static_cast<unsigned char>(png[at + 1]) << 16) | (static_cast<unsigned char>(png[at + 2]) << 8) |
           static_cast<unsigned char>(png[at + 3]);
  };
  if (png.size() > 25) h.depth = static_cast<unsigned char>(png[24]);
  const std::size_t phys = png.find("pHYs");
  if (phys != std::string::npos && phys + 8 < png.size()) h.perMetre = u32(phys + 4);
  return h;
}

TEST(OutputTarget, PngIsBlackAndWhiteUnlessASmallCaptionNeedsGrey) {
  TempDir dir;
  const auto make = [&](const std::vector<std::string>& options) {
    const std::string png = (dir / "l.png").string();
    std::vector<std::string> args = {"-f", "png", "-o", png};
    args.insert(args.end(), options.begin(), options.end());
    const auto r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return pngHeader(readFile(png));
  };
  const PngHeader usual = make({"(01)09501101530003(17)260131(10)ABC123"});
  EXPECT_EQ(usual.depth, 1);
  EXPECT_EQ(usual.perMetre, 3780) << "96 dpi";
  EXPECT_EQ(make({"--no-text", "(10)A"}).depth, 1);
  EXPECT_EQ(make({"-x", "41"}).depth, 1);
  // Module 1: a 10-pixel caption, where black and white would blur 0 into 8.
  EXPECT_EQ(make({"-m", "1", "(01)09501101530003(17)260131(10)ABC123"}).depth, 8);
  // Module 1 and digits, two to a symbol character: the caption shrinks
  // further.
  EXPECT_EQ(make({"-m", "1", "(01)09501101530003(17)260131(11)260101"}).depth, 8);
  EXPECT_EQ(make({"-m", "2", "(01)09501101530003(17)260131(11)260101"}).depth, 1);
}

TEST(OutputTarget, AFailedLineRemovesItsImageFromAnEarlierRun) {
  TempDir dir;
  const std::string pattern = (dir / "label-%d.svg").string();
  ASSERT_EQ(run({"-f", "svg", "-o", pattern, "-b", "-"}, "(10)1\n(10)2\n(10)3\n").status, 0);
  const auto r = run({"-f", "svg", "-o", pattern, "-b", "-"}, "(10)1\n(10)\n(10)3\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"label-1.svg", "label-3.svg"}));
  // Not a regular file: left alone.
  std::filesystem::create_directory(dir / "label-2.svg");
  EXPECT_EQ(run({"-f", "svg", "-o", pattern, "-b", "-"}, "(10)1\n(10)\n").status, 1);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "label-2.svg"));
  // One input to a plain name: a failure leaves the old file as it was.
  writeFile(dir / "one.svg", "old");
  EXPECT_EQ(run({"-f", "svg", "-o", (dir / "one.svg").string(), "(10)"}).status, 1);
  EXPECT_EQ(readFile(dir / "one.svg"), "old");
}

// A file the user may write in a directory he may not: written in place;
// a new file there is refused naming the directory. Run as nobody when
// root, whom no permission stops.
TEST(OutputTarget, AWritableFileInALockedDirectoryIsWrittenInPlace) {
  TempDir dir;
  const std::filesystem::path locked = dir / "locked";
  std::filesystem::create_directory(locked);
  writeFile(locked / "out.txt", "old\n");
  std::vector<std::string> as;
  if (::geteuid() == 0) {
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(::chown((locked / "out.txt").c_str(), 65534, 65534), 0);
    as = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", kEan128};
  } else {
    ::chmod(locked.c_str(), 0555);
    as = {kEan128};
  }
  const auto ean128 = [&](const std::vector<std::string>& args) {
    std::vector<std::string> all = as;
    all.push_back("--lint=off");
    all.insert(all.end(), args.begin(), args.end());
    return runProgram(all[0], {all.begin() + 1, all.end()});
  };
  struct stat before {};
  ASSERT_EQ(::stat((locked / "out.txt").c_str(), &before), 0);
  for (const char* format : {"hri", "svg"}) {
    const auto r = ean128({"-f", format, "-o", (locked / "out.txt").string(), "(10)NEW"});
    EXPECT_EQ(r.status, 0) << format << ": " << r.err;
    EXPECT_NE(readFile(locked / "out.txt").find("(10)NEW"), std::string::npos) << format;
  }
  struct stat after {};
  ASSERT_EQ(::stat((locked / "out.txt").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(namesIn(locked), std::vector<std::string>{"out.txt"});
  const std::string fresh = (locked / "new.txt").string();
  const auto refused = ean128({"-o", fresh, "(10)A"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "ean128: cannot write " + fresh + ": cannot create files in " + locked.string() + ": Permission denied\n");
  ::chmod(locked.c_str(), 0755);
}

// Spawns the executable with no standard streams of interest, not waiting.
pid_t start(const std::vector<std::string>& args) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  std::vector<char*> argv{const_cast<char*>(kEan128.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, kEan128.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// SIGTERM at a random moment from the start to the end of a run, over and
// over: text to a file and a batch of images, on the disk's file system and
// on a tmpfs. No run leaves a temporary file.
TEST(OutputTarget, ASignalAtAnyMomentLeavesNoTemporaryFile) {
  SmallFileSystem small(16 * 1024 * 1024);
  TempDir disk;
  std::vector<std::filesystem::path> places{disk.path()};
  if (small.mounted()) places.push_back(small.path());
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay(0, 6000);  // microseconds
  std::string lines;
  for (int k = 1; k <= 40; ++k) lines += "(01)0950110153000(21)" + std::to_string(k) + "\n";
  writeFile(disk / "lines.txt", lines);
  const std::string batch = (disk / "lines.txt").string();
  int stopped = 0;
  for (int k = 0; k < 240; ++k) {
    const std::filesystem::path& place = places[static_cast<std::size_t>(k) % places.size()];
    const std::filesystem::path out = place / "out";
    std::filesystem::create_directory(out);
    const bool images = k % 3 == 2;
    const pid_t pid = images ? start({"--lint=off", "-f", "png", "-o", (out / "l-%d.png").string(), "-b", batch})
                             : start({"--lint=off", "-f", "codes", "-o", (out / "out.txt").string(), "-b", batch});
    ASSERT_GT(pid, 0);
    const int wait = delay(random);
    std::this_thread::sleep_for(std::chrono::microseconds(wait));
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) ++stopped;
    ASSERT_FALSE(leftoverTemporaries(out)) << "run " << k << " (seed " << seed << "), stopped after " << wait
                                           << " us: " << ::testing::PrintToString(namesIn(out));
    std::filesystem::remove_all(out);
  }
  EXPECT_GT(stopped, 0) << "no run was stopped: the test proves nothing";
}

// kill -9 cannot be caught: what it leaves at random moments is only ever
// a temporary file of our name's form, which a later run can recognise.
TEST(OutputTarget, AKillNineLeavesOnlyFilesOfOurForm) {
  TempDir dir;
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay(0, 8000);  // microseconds
  std::string lines;
  for (int k = 1; k <= 40; ++k) lines += "(01)0950110153000(21)" + std::to_string(k) + "\n";
  writeFile(dir / "lines.txt", lines);
  const std::filesystem::path out = dir / "out";
  std::filesystem::create_directory(out);
  const auto ours = [](const std::string& name) {
    const std::size_t mark = name.rfind(".ean128-");
    return name[0] == '.' && mark != std::string::npos && name.size() == mark + 14;
  };
  for (int k = 0; k < 60; ++k) {
    const bool images = k % 2 == 1;
    const pid_t pid = images ? start({"--lint=off", "-f", "png", "-o", (out / "l-%d.png").string(), "-b",
                                      (dir / "lines.txt").string()})
                             : start({"--lint=off", "-f", "codes", "-o", (out / "out.txt").string(), "-b",
                                      (dir / "lines.txt").string()});
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
  }
  for (const std::string& name : namesIn(out)) {
    if (name[0] == '.') {
      EXPECT_TRUE(ours(name)) << name << " (seed " << seed << ")";
    }
  }
}

// What a kill -9 left: a later run removes files of the temporary name's
// form that are this user's, an hour old and held by no run; nothing else.
TEST(OutputTarget, OldTemporaryFilesOfOursAreRemoved) {
  TempDir dir;
  struct Left {
    std::string name;
    bool old;
    bool removed;
  };
  const std::vector<Left> table = {
      {".out.txt.ean128-Ab3dE9", true, true},   {".label-7.png.ean128-zz00ZZ", true, true},
      {".out.txt.ean128-Fresh1", false, false}, {".out.txt.ean128-ab", true, false},
      {".out.txt.Ab3dE9", true, false},         {"out.txt.ean128-Ab3dE9", true, false},
      {".held.ean128-Locked", true, false},
  };
  const auto twoHoursAgo = [](const std::filesystem::path& path) {
    const timeval then[2] = {{::time(nullptr) - 7200, 0}, {::time(nullptr) - 7200, 0}};
    ::lutimes(path.c_str(), then);
  };
  for (const Left& left : table) {
    writeFile(dir / left.name, "left\n");
    if (left.old) twoHoursAgo(dir / left.name);
  }
  // Another run's, still open and locked.
  const int held = ::open((dir / ".held.ean128-Locked").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  // A symlink of the form, and another user's file.
  std::filesystem::create_symlink("out.txt", dir / ".link.ean128-Link01");
  twoHoursAgo(dir / ".link.ean128-Link01");
  const bool root = ::geteuid() == 0;
  if (root) {
    writeFile(dir / ".theirs.ean128-Other1", "theirs\n");
    ASSERT_EQ(::chown((dir / ".theirs.ean128-Other1").c_str(), 1234, 1234), 0);
    twoHoursAgo(dir / ".theirs.ean128-Other1");
  }
  const auto r = run({"-o", (dir / "out.txt").string(), "(10)A"});
  EXPECT_EQ(r.status, 0) << r.err;
  for (const Left& left : table) {
    EXPECT_EQ(std::filesystem::exists(dir / left.name), !left.removed) << left.name;
  }
  EXPECT_TRUE(std::filesystem::is_symlink(dir / ".link.ean128-Link01"));
  if (root) {
    EXPECT_TRUE(std::filesystem::exists(dir / ".theirs.ean128-Other1"));
  }
  ::close(held);
}

}  // namespace
