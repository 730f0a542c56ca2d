// The catalogue built into the command gives the rules that reading the
// shipped ais.txt gives, and only that file's exact bytes stand for it.

#include "cli/shipped_catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "catalogue/catalogue.h"
#include "gs1/ai_slot.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the CR LF pairs as they are stored, so the tests compare and rewrite the file
// byte for byte.
std::string shippedBytes() {
  std::ifstream in(EAN128_SHIPPED_AIS, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Every AI of two to four digits, and a few that have no slot.
std::vector<std::string> everyAi() {
  std::vector<std::string> ais = {"", "1", "9", "12345", "0A", "ABC"};
  for (int digits = 2; digits <= 4; ++digits) {
    int count = 1;
    for (int k = 0; k < digits; ++k) count *= 10;
    for (int n = 0; n < count; ++n) {
      std::string ai = std::to_string(n);
      // std::to_string drops leading zeros, so they are put back up to the wanted width: 7 among
      // the three-digit AIs becomes "007", a different key from "07" and "0007".
      ais.push_back(std::string(static_cast<std::size_t>(digits) - ai.size(), '0') + ai);
    }
  }
  return ais;
}

TEST(ShippedCatalogue, GivesTheRulesOfTheShippedFileRead) {
  catalogue::Catalogue read;
  catalogue::readCatalogue(std::string_view(shippedBytes()), read);
  // Stops here if little or nothing was read, before the comparison runs on a poor catalogue.
  ASSERT_GT(read.entries().size(), 400u);
  const cli::AiIndex fromFile(read);
  const cli::AiIndex built = cli::shippedAiIndex();
  for (const std::string& ai : everyAi()) {
    const cli::ValueRules* a = fromFile.find(ai);
    const cli::ValueRules* b = built.find(ai);
    // An AI known to one side only ends the test. Past this line both pointers are null or neither
    // is, so checking a alone is enough before both are dereferenced.
    ASSERT_EQ(a == nullptr, b == nullptr) << ai;
    if (a == nullptr) continue;
    EXPECT_EQ(a->longueur, b->longueur) << ai;
    EXPECT_EQ(a->fixe, b->fixe) << ai;
    EXPECT_EQ(a->checksum, b->checksum) << ai;
    EXPECT_EQ(a->alphanum, b->alphanum) << ai;
  }
}

class ShippedFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's directory.
    dir_ = fs::temp_directory_path() / ("ean128-shipped-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path write(const std::string& bytes) {
    const fs::path path = dir_ / "ais.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed to the code under test.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
  }
  fs::path dir_;
};

TEST_F(ShippedFile, OnlyTheExactBytesStandForTheBuiltInCatalogue) {
  const std::string bytes = shippedBytes();
  EXPECT_TRUE(cli::isShippedCatalogue(write(bytes)));
  std::string changed = bytes;
  // Flipping the lowest bit changes the byte whatever its value, so a comparison of sizes alone
  // would not notice.
  changed[changed.size() / 2] ^= 1;  // same size, another catalogue
  EXPECT_FALSE(cli::isShippedCatalogue(write(changed)));
  EXPECT_FALSE(cli::isShippedCatalogue(write(bytes + "\r\n")));
  EXPECT_FALSE(cli::isShippedCatalogue(write(bytes.substr(0, bytes.size() - 1))));
  EXPECT_FALSE(cli::isShippedCatalogue(write("")));
  // A directory and a path that does not exist must both answer false rather than throw.
  EXPECT_FALSE(cli::isShippedCatalogue(dir_));
  EXPECT_FALSE(cli::isShippedCatalogue(dir_ / "missing.txt"));
}

}  // namespace
