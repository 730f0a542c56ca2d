// One typical label checked in process: the goal is under 2 µs.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "gs1/ai_table.h"
#include "gs1/check.h"
#include "gs1/data_string.h"

namespace {

const std::vector<gs1::Element> kLabel = {
    {"01", "09501101530003"}, {"17", "260131"}, {"10", "ABC123"}, {"21", "S0000001"}};

// Every element string and message rule, findings buffer reused as the command does.
void CheckElements(benchmark::State& state) {
  std::vector<gs1::Finding> findings;
  for (auto _ : state) {
    findings.clear();
    gs1::checkElements(kLabel, findings);
    benchmark::DoNotOptimize(findings.data());
  }
  if (!findings.empty()) state.SkipWithError("the label is not clean");
}
BENCHMARK(CheckElements);

// What the window runs after each refresh: parse the data string, then check.
void CheckDataString(benchmark::State& state) {
  std::string data;
  gs1::composeDataString(kLabel, data);
  for (auto _ : state) {
    std::vector<gs1::Finding> findings = gs1::checkDataString(data);
    benchmark::DoNotOptimize(findings.data());
  }
}
BENCHMARK(CheckDataString);

// A pallet label: SSCC, content, count and a measure, with its pair rules.
void CheckPalletLabel(benchmark::State& state) {
  const std::vector<gs1::Element> pallet = {
      {"00", "395011000000000027"}, {"02", "09501100000026"}, {"37", "3"}, {"3103", "000002"}};
  std::vector<gs1::Finding> findings;
  for (auto _ : state) {
    findings.clear();
    gs1::checkElements(pallet, findings);
    benchmark::DoNotOptimize(findings.data());
  }
  if (!findings.empty()) state.SkipWithError("the label is not clean");
}
BENCHMARK(CheckPalletLabel);

// A window's long list of fields, after a change: every measure AI (3100
// to 3695, some 200 of them) in turn, so that the message rules meet many
// different AIs. They grow as n log n; time per element string stays about flat.
void CheckLongList(benchmark::State& state) {
  std::vector<std::string> measures;
  for (const gs1::AiInfo& info : gs1::aiTable()) {
    if (info.ai.size() == 4 && info.ai[0] == '3' && info.ai[1] >= '1' && info.ai[1] <= '6') measures.emplace_back(info.ai);
  }
  std::vector<gs1::Element> list = {{"01", "09501101530003"}};
  for (std::size_t k = 0; static_cast<std::int64_t>(list.size()) < state.range(0); ++k) {
    list.push_back({measures[k % measures.size()], "000100"});
  }
  std::vector<gs1::Finding> findings;
  for (auto _ : state) {
    findings.clear();
    gs1::checkElements(list, findings);
    benchmark::DoNotOptimize(findings.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(CheckLongList)->RangeMultiplier(8)->Range(64, 32768);

}  // namespace

BENCHMARK_MAIN();
