// The command against GS1's Barcode Syntax Engine, the reference
// implementation of GS1's syntax rules: on every element string of
// gs1-engine-verdicts/verdicts.tsv (SOURCE.md there says how it was made),
// `ean128 --format json` under its default checks gives the engine's verdict
// and, where both accept, the engine's data string to the byte. The one
// difference is listed by its reason: those strings still give the engine's
// data string when the finding is only told.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/command_runner.h"

namespace {

struct Verdict {
  std::string hri;
  bool ok = false;
  std::string data;  // the engine's, '^' for FNC1
  std::string family;
};

std::vector<Verdict> engineVerdicts() {
  std::ifstream in(EAN128_ENGINE_VERDICTS, std::ios::binary);
  std::vector<Verdict> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    if (fields.size() == 3) fields.insert(fields.begin() + 2, "");  // a refusal has no data string
    if (fields.size() != 4) {
      ADD_FAILURE() << "not four fields: " << line;
      continue;
    }
    out.push_back({fields[0], fields[1] == "ok", fields[2], fields[3]});
  }
  return out;
}

std::string hexOfEngineData(const std::string& data) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (char c : data) {
    const auto byte = static_cast<unsigned char>(c == '^' ? '\xCF' : c);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

// The engine checks GS1's syntax for every symbology; one GS1-128 symbol
// also holds no more than 48 data characters, the leading FNC1 left out.
bool longerThanOneSymbol(const Verdict& v) { return v.ok && v.data.size() - 1 > 48; }

TEST(EngineVerdicts, SameVerdictAndDataString) {
  const std::vector<Verdict> verdicts = engineVerdicts();
  ASSERT_EQ(verdicts.size(), 8573u);
  std::string batch;
  for (const Verdict& v : verdicts) batch += v.hri + "\n";
  const clitest::Outcome run = clitest::runEan128({"--format", "json", "--batch", "-"}, batch);
  ASSERT_EQ(run.status, 1) << run.err.substr(0, 2000);

  std::stringstream lines(run.out);
  std::size_t k = 0;
  int acceptedByBoth = 0, refusedByBoth = 0, tooLong = 0;
  std::vector<const Verdict*> longOnes;
  for (std::string line; std::getline(lines, line); ++k) {
    ASSERT_LT(k, verdicts.size());
    const Verdict& v = verdicts[k];
    const nlohmann::json ours = nlohmann::json::parse(line);
    const bool accepted = !ours.contains("error");
    if (longerThanOneSymbol(v)) {
      ++tooLong;
      longOnes.push_back(&v);
      EXPECT_FALSE(accepted) << v.hri;
      if (!accepted) {
        EXPECT_NE(ours["error"].get<std::string>().find("one GS1-128 symbol holds at most 48"), std::string::npos)
            << v.hri << ": " << ours["error"];
      }
      continue;
    }
    if (accepted != v.ok) {
      ADD_FAILURE() << v.family << " " << v.hri << ": engine " << (v.ok ? "ok" : "error") << ", ours "
                    << (accepted ? "ok" : ours["error"].get<std::string>());
      continue;
    }
    if (accepted) {
      EXPECT_EQ(ours["data"].get<std::string>(), hexOfEngineData(v.data)) << v.hri;
    }
    ++(accepted ? acceptedByBoth : refusedByBoth);
  }
  EXPECT_EQ(k, verdicts.size());
  // Told and still encoded, the long ones give the engine's data strings too.
  std::string longBatch;
  for (const Verdict* v : longOnes) longBatch += v->hri + "\n";
  const clitest::Outcome warned = clitest::runEan128({"--format", "json", "--lint=warn", "--batch", "-"}, longBatch);
  EXPECT_EQ(warned.status, 0);
  std::stringstream warnedLines(warned.out);
  std::size_t j = 0;
  for (std::string line; std::getline(warnedLines, line) && j < longOnes.size(); ++j) {
    EXPECT_EQ(nlohmann::json::parse(line)["data"], hexOfEngineData(longOnes[j]->data)) << longOnes[j]->hri;
  }
  EXPECT_EQ(j, longOnes.size());
  // Both verdicts are well represented, and the listed reason is used.
  EXPECT_GT(acceptedByBoth, 900);
  EXPECT_GT(refusedByBoth, 6700);
  EXPECT_GT(tooLong, 0);
  std::printf("accepted by both %d, refused by both %d, longer than one GS1-128 symbol %d\n", acceptedByBoth,
              refusedByBoth, tooLong);
}

}  // namespace
