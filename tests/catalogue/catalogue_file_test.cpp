// Finding and loading "ais.txt" on disk.

#include "catalogue/catalogue_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace fs = std::filesystem;
using catalogue::Catalogue;

namespace {

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("catalogue_file_test_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
  }
  static void write(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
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
  for (const fs::path& p : {root_ / "missing.txt", root_ / "dir.txt", root_ / "dangling.txt",
                            fs::path("/dev/null"), root_ / "real.txt" / "below", fs::path()}) {
    Catalogue c;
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
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
    ::_exit(refused() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot become nobody";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(LoadCatalogueFile, AReadErrorHalfwayLeavesTheNotListedRowAlone) {
  // /proc/self/mem is a regular file whose reading at offset 0 fails (EIO),
  // for root too.
  const fs::path mem = "/proc/self/mem";
  if (!fs::is_regular_file(mem)) GTEST_SKIP() << "no /proc/self/mem";
  Catalogue c;
  const auto result = catalogue::loadCatalogueFile(mem, c);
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

using LocateCatalogue = TempDir;

TEST_F(LocateCatalogue, ExecutableDirectoryFirstThenInstalledData) {
  const fs::path bin = root_ / "bin";
  const fs::path share = root_ / "share" / "code-ean128" / "ais.txt";
  fs::create_directories(bin);
  EXPECT_EQ(catalogue::locateCatalogue(bin), std::nullopt);

  write(share, kTwoLines);
  EXPECT_EQ(catalogue::locateCatalogue(bin), share);
  EXPECT_EQ(catalogue::locateCatalogue(root_ / "bin/"), share);

  write(bin / "ais.txt", kTwoLines);
  EXPECT_EQ(catalogue::locateCatalogue(bin), bin / "ais.txt");
  EXPECT_EQ(catalogue::locateCatalogue(root_ / "bin/"), bin / "ais.txt");
}

TEST_F(LocateCatalogue, SkipsWhatIsNotARegularFile) {
  const fs::path bin = root_ / "bin";
  fs::create_directories(bin / "ais.txt");  // a directory of that name
  write(root_ / "share" / "code-ean128" / "ais.txt", kTwoLines);
  EXPECT_EQ(catalogue::locateCatalogue(bin), root_ / "share" / "code-ean128" / "ais.txt");
  EXPECT_EQ(catalogue::locateCatalogue(fs::path()), std::nullopt);
}

TEST_F(LocateCatalogue, LoadCatalogueNamesThePlacesItLookedAt) {
  const fs::path bin = root_ / "bin";
  fs::create_directories(bin);
  Catalogue c;
  catalogue::readCatalogue(kTwoLines, c);
  auto result = catalogue::loadCatalogue(bin, c);
  EXPECT_FALSE(result.opened);
  EXPECT_EQ(c.rows().size(), 1u);
  EXPECT_NE(result.message.find((bin / "ais.txt").string()), std::string::npos) << result.message;
  EXPECT_NE(result.message.find((root_ / "share" / "code-ean128" / "ais.txt").string()), std::string::npos);

  write(root_ / "share" / "code-ean128" / "ais.txt", kTwoLines);
  result = catalogue::loadCatalogue(bin, c);
  EXPECT_TRUE(result.opened);
  EXPECT_EQ(c.entries().size(), 2u);
  EXPECT_EQ(result.message, "");
}

}  // namespace
