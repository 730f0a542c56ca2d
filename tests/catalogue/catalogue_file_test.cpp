// Finding and loading "ais.txt" on disk.

#include "catalogue/catalogue_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using catalogue::Catalogue;

namespace {

// Gives each test its own empty directory, named after the process and the test so that parallel
// runs do not meet. The using aliases below put this one fixture under several suite names.
class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("catalogue_file_test_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A killed run may have left a directory under the same name, since process numbers are
    // reused.
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override {
    std::error_code ec;
    // Restores the owner's rights on the root, without which its contents could not be removed.
    // The error_code overloads keep the cleanup from throwing.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
  }
  static void write(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    // The temporary stream is flushed and closed at the end of this statement, so a test can read
    // the file straight afterwards.
    std::ofstream(p, std::ios::binary) << bytes;
  }
  fs::path root_;
};

const std::string kTwoLines = "; test\r\n00\tSSCC\t17\t1\t1\t0\r\n10\tLOT\t20\t0\t0\t1\r\n";

using LoadCatalogueFile = TempDir;

TEST_F(LoadCatalogueFile, ReadsARealFile) {
  write(root_ / "ais.txt", kTwoLines);
  Catalogue c;
  const auto result = catalogue::loadCatalogueFile(root_ / "ais.txt", c);
  EXPECT_TRUE(result.opened);
  EXPECT_EQ(result.message, "");
  ASSERT_EQ(c.entries().size(), 2u);
  // Row 0 is the "not listed" row, so the second entry stands at index 2.
  EXPECT_EQ(c.rows()[2], "10   LOT");
}

TEST_F(LoadCatalogueFile, TellsSkippedLines) {
  write(root_ / "ais.txt", kTwoLines + "bad\r\n\r\n");
  Catalogue c;
  const auto result = catalogue::loadCatalogueFile(root_ / "ais.txt", c);
  EXPECT_TRUE(result.opened);
  EXPECT_EQ(c.entries().size(), 2u);
  EXPECT_EQ(result.report.skippedLines, 2);
  EXPECT_NE(result.message.find("2 lines skipped (first: line 4, fewer than five TABs)"), std::string::npos)
      << result.message;
  EXPECT_EQ(result.message.find('\n'), std::string::npos);
}

TEST_F(LoadCatalogueFile, WhatCannotBeReadLeavesTheNotListedRowAlone) {
  fs::create_directories(root_ / "dir.txt");
  write(root_ / "real.txt", kTwoLines);
  fs::create_symlink(root_ / "nowhere", root_ / "dangling.txt");
  // In turn: no such file, a directory, a link to nothing, a device, a path that goes through a
  // regular file, and an empty path.
  for (const fs::path& p : {root_ / "missing.txt", root_ / "dir.txt", root_ / "dangling.txt",
                            fs::path("/dev/null"), root_ / "real.txt" / "below", fs::path()}) {
    Catalogue c;
    // Filled beforehand, so that the single row expected below proves the failed load emptied the
    // catalogue.
    catalogue::readCatalogue(kTwoLines, c);  // a loading starts from an empty catalogue
    const auto result = catalogue::loadCatalogueFile(p, c);
    EXPECT_FALSE(result.opened) << p;
    EXPECT_EQ(c.rows().size(), 1u) << p;
    EXPECT_EQ(c.rows()[0], catalogue::kNotListedRow);
    EXPECT_FALSE(result.message.empty()) << p;
    EXPECT_EQ(result.message.find('\n'), std::string::npos);
  }
}

TEST_F(LoadCatalogueFile, AFileWithoutReadPermission) {
  write(root_ / "ais.txt", kTwoLines);
  fs::permissions(root_ / "ais.txt", fs::perms::none);
  // Returns a bool instead of using EXPECT, because a failure recorded in the forked child would
  // never reach the parent's test result; the child passes it on as an exit code.
  const auto refused = [&] {
    Catalogue c;
    const auto result = catalogue::loadCatalogueFile(root_ / "ais.txt", c);
    return !result.opened && c.rows().size() == 1 && result.message.find("cannot open") != std::string::npos;
  };
  if (::geteuid() != 0) {
    EXPECT_TRUE(refused());
    return;
  }
  // Root reads whatever the permissions: try as "nobody" in a child process.
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    constexpr id_t kNobody = 65534;
    // The group goes first: once the user is nobody, the process may no longer change its group.
    // Exit code 3 is kept for "could not switch", apart from 0 and 1 for the outcome of the test.
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
    ::_exit(refused() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // Root without the right to change user, as in some containers, skips the test rather than
  // failing it.
  if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot become nobody";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(LoadCatalogueFile, AReadErrorHalfwayLeavesTheNotListedRowAlone) {
  // /proc/self/mem is a regular file whose reading at offset 0 fails (EIO),
  // for root too.
  const fs::path mem = "/proc/self/mem";
  // It has to pass as a regular file, or the load could be refused before any read and the read
  // error would not be exercised.
  if (!fs::is_regular_file(mem)) GTEST_SKIP() << "no /proc/self/mem";
  Catalogue c;
  const auto result = catalogue::loadCatalogueFile(mem, c);
  // The file itself can be opened, yet opened is false: it tells whether the catalogue was loaded,
  // and readError tells the two failures apart.
  EXPECT_FALSE(result.opened);
  EXPECT_TRUE(result.report.readError);
  EXPECT_EQ(c.rows().size(), 1u);
  EXPECT_NE(result.message.find("read error"), std::string::npos) << result.message;
}

TEST_F(LoadCatalogueFile, FollowsALinkToAFile) {
  write(root_ / "data" / "ais.txt", kTwoLines);
  fs::create_symlink(root_ / "data" / "ais.txt", root_ / "ais.txt");
  Catalogue c;
  EXPECT_TRUE(catalogue::loadCatalogueFile(root_ / "ais.txt", c).opened);
  EXPECT_EQ(c.entries().size(), 2u);
}

// ---- where "ais.txt" is looked for ----

// A set-up of the environment and the places it gives, in order.
struct SearchCase {
  // Also becomes the suffix of the test's name, so it may hold only letters, digits and
  // underscores.
  const char* name;
  catalogue::SearchRoots roots;
  std::vector<fs::path> places;
};

// Every root is set and each has a path of its own, so a place in the result can be traced to the
// root it came from. Nothing needs to exist under /r, because the candidates are listed whether or
// not a file is there.
catalogue::SearchRoots allSet() {
  catalogue::SearchRoots r;
  r.executableDir = "/r/bin";
  r.xdgDataHome = "/r/xdg";
  r.home = "/r/home";
  r.xdgDataDirs = "/r/d1:/r/d2";
  r.installDataDir = "/r/prefix/share";
  return r;
}

// Starts from the full set and applies one change, so each case shows only what differs from
// AllSet.
catalogue::SearchRoots with(const std::function<void(catalogue::SearchRoots&)>& change) {
  catalogue::SearchRoots r = allSet();
  change(r);
  return r;
}

const fs::path kBeside = "/r/bin/ais.txt";
const fs::path kXdgHome = "/r/xdg/code-ean128/ais.txt";
const fs::path kHomeDefault = "/r/home/.local/share/code-ean128/ais.txt";
const fs::path kD1 = "/r/d1/code-ean128/ais.txt";
const fs::path kD2 = "/r/d2/code-ean128/ais.txt";
// Derived from the executable's directory: /r/bin gives its sibling /r/share. This is why clearing
// executableDir takes away both this place and kBeside.
const fs::path kRelocated = "/r/share/code-ean128/ais.txt";
const fs::path kPrefix = "/r/prefix/share/code-ean128/ais.txt";
// This and kUsr stand in for XDG_DATA_DIRS when it is unset or empty.
const fs::path kUsrLocal = "/usr/local/share/code-ean128/ais.txt";
const fs::path kUsr = "/usr/share/code-ean128/ais.txt";

class SearchOrder : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchOrder, GivesThePlacesInOrder) {
  EXPECT_EQ(catalogue::catalogueCandidates(GetParam().roots), GetParam().places);
}

// An unset, empty or relative XDG_DATA_HOME falls back to .local/share under home. In
// XDG_DATA_DIRS, empty and relative entries are dropped one by one: ":share::/r/d2/:" leaves only
// /r/d2, and the defaults do not come in because the variable itself is not empty.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, SearchOrder,
    ::testing::Values(
        SearchCase{"AllSet", allSet(), {kBeside, kXdgHome, kD1, kD2, kRelocated, kPrefix}},
        SearchCase{"DataHomeUnset", with([](auto& r) { r.xdgDataHome.reset(); }),
                   {kBeside, kHomeDefault, kD1, kD2, kRelocated, kPrefix}},
        SearchCase{"DataHomeEmpty", with([](auto& r) { r.xdgDataHome = ""; }),
                   {kBeside, kHomeDefault, kD1, kD2, kRelocated, kPrefix}},
        SearchCase{"DataHomeRelative", with([](auto& r) { r.xdgDataHome = "xdg"; }),
                   {kBeside, kHomeDefault, kD1, kD2, kRelocated, kPrefix}},
        SearchCase{"NeitherDataHomeNorHome",
                   with([](auto& r) {
                     // With neither variable there is nothing to build a per-user place from, so
                     // the list goes straight from kBeside to the data directories.
                     r.xdgDataHome.reset();
                     r.home.reset();
                   }),
                   {kBeside, kD1, kD2, kRelocated, kPrefix}},
        SearchCase{"DataDirsUnset", with([](auto& r) { r.xdgDataDirs.reset(); }),
                   {kBeside, kXdgHome, kUsrLocal, kUsr, kRelocated, kPrefix}},
        SearchCase{"DataDirsEmpty", with([](auto& r) { r.xdgDataDirs = ""; }),
                   {kBeside, kXdgHome, kUsrLocal, kUsr, kRelocated, kPrefix}},
        SearchCase{"DataDirsWithEmptyAndRelativeEntries", with([](auto& r) { r.xdgDataDirs = ":share::/r/d2/:"; }),
                   {kBeside, kXdgHome, kD2, kRelocated, kPrefix}},
        SearchCase{"InstalledInUsrBinEachPlaceOnce",
                   with([](auto& r) {
                     // /usr/share now comes from three sources: the default data directories, the
                     // sibling of /usr/bin and the install directory. It is listed once, at its
                     // earliest position.
                     r.executableDir = "/usr/bin";
                     r.xdgDataDirs.reset();
                     r.installDataDir = "/usr/share";
                   }),
                   {"/usr/bin/ais.txt", kXdgHome, kUsrLocal, kUsr}},
        SearchCase{"ExecutableDirWithTrailingSlash", with([](auto& r) { r.executableDir = "/r/bin/"; }),
                   {kBeside, kXdgHome, kD1, kD2, kRelocated, kPrefix}},
        SearchCase{"NoExecutableDir", with([](auto& r) { r.executableDir.clear(); }),
                   {kXdgHome, kD1, kD2, kPrefix}},
        SearchCase{"NoInstallPrefix", with([](auto& r) { r.installDataDir.clear(); }),
                   {kBeside, kXdgHome, kD1, kD2, kRelocated}}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

// Sets variables for one test and puts the old values back.
class Environment : public ::testing::Test {
 protected:
  // A null value unsets the variable. The old value is copied into a string before the change,
  // since setenv may invalidate what getenv returned; nullopt records that it was not set.
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  void TearDown() override {
    // Undone in reverse, so a variable set twice in one test ends with the value it had before the
    // first change.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      it->second ? ::setenv(it->first.c_str(), it->second->c_str(), 1) : ::unsetenv(it->first.c_str());
    }
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(Environment, SearchRootsComeFromIt) {
  set("XDG_DATA_HOME", "/x/home");
  set("XDG_DATA_DIRS", "/x/a:/x/b");
  set("HOME", nullptr);
  const catalogue::SearchRoots roots = catalogue::searchRoots("/x/bin");
  EXPECT_EQ(roots.executableDir, fs::path("/x/bin"));
  EXPECT_EQ(roots.xdgDataHome, "/x/home");
  EXPECT_EQ(roots.xdgDataDirs, "/x/a:/x/b");
  EXPECT_EQ(roots.home, std::nullopt);
  // The install directory is fixed by the build and not by the environment, so only its being
  // absolute can be checked.
  EXPECT_TRUE(roots.installDataDir.is_absolute()) << roots.installDataDir;
}

using LocateCatalogue = TempDir;

// Every place of the order, under the temporary root.
std::vector<fs::path> placesUnder(const fs::path& root) {
  // home stays unset, which costs no place because xdgDataHome is absolute. The six places are
  // bin, xdg, d1, d2, the share beside bin, and prefix/share, in that order.
  catalogue::SearchRoots r;
  r.executableDir = root / "bin";
  r.xdgDataHome = (root / "xdg").string();
  r.xdgDataDirs = (root / "d1").string() + ":" + (root / "d2").string();
  r.installDataDir = root / "prefix" / "share";
  return catalogue::catalogueCandidates(r);
}

TEST_F(LocateCatalogue, TheFirstPlaceHoldingTheFileWins) {
  const auto places = placesUnder(root_);
  ASSERT_EQ(places.size(), 6u);
  // Nothing has been written yet: none of the places exists, and that gives nullopt rather than an
  // error.
  EXPECT_EQ(catalogue::locateCatalogue(places), std::nullopt);
  // Filled from the last place to the first: each new file takes over.
  for (std::size_t k = places.size(); k-- > 0;) {
    write(places[k], kTwoLines);
    EXPECT_EQ(catalogue::locateCatalogue(places), places[k]) << k;
  }
}

TEST_F(LocateCatalogue, SkipsWhatIsNotARegularFile) {
  const auto places = placesUnder(root_);
  fs::create_directories(places[0]);  // a directory named ais.txt beside the program
  fs::create_directories(places[1].parent_path());
  // A FIFO exists and can be opened, but opening it for reading waits for a writer, so it must be
  // ruled out by its type. Places 2 and 3 do not exist at all, which leaves place 4 as the first
  // regular file.
  ASSERT_EQ(::mkfifo(places[1].c_str(), 0600), 0);  // would block a reader
  write(places[4], kTwoLines);
  EXPECT_EQ(catalogue::locateCatalogue(places), places[4]);
  EXPECT_EQ(catalogue::locateCatalogue({}), std::nullopt);
}

TEST_F(LocateCatalogue, LoadCatalogueNamesEveryPlaceItTried) {
  const auto places = placesUnder(root_);
  Catalogue c;
  // Gives the catalogue entries that the failed load must clear.
  catalogue::readCatalogue(kTwoLines, c);
  auto result = catalogue::loadCatalogue(places, c);
  EXPECT_FALSE(result.opened);
  EXPECT_EQ(c.rows().size(), 1u);
  std::string expected = "ais.txt not found (looked for ";
  for (std::size_t k = 0; k < places.size(); ++k) {
    // Builds the list as a sentence: nothing before the first place, " and " before the last, and
    // ", " before the others.
    expected += (k == 0 ? "" : k + 1 == places.size() ? " and " : ", ") + places[k].string();
  }
  EXPECT_EQ(result.message, expected + "); the catalogue is empty");

  write(places[3], kTwoLines);
  // Loads into the same catalogue again; the two entries show that loading replaces the content,
  // and the empty message that the earlier misses are not reported once a file is found.
  result = catalogue::loadCatalogue(places, c);
  EXPECT_TRUE(result.opened);
  EXPECT_EQ(c.entries().size(), 2u);
  EXPECT_EQ(result.message, "");
}

}  // namespace
