// One typical label checked in process: the goal is under 2 µs.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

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

// A window's long list of fields of many AIs, after a change: the message
// rules grow as n log n. Time per element string stays about flat.
void CheckLongList(benchmark::State& state) {
  std::vector<gs1::Element> list = {{"01", "09501101530003"}, {"21", "S1"}};
  const char* ais[] = {"10", "11", "13", "15", "17", "20", "240", "241", "250", "251", "30", "400", "7002", "90", "91", "92"};
  for (std::int64_t k = 0; static_cast<std::int64_t>(list.size()) < state.range(0); ++k) {
    const char* ai = ais[k % std::size(ais)];
    const bool date = ai[0] == '1';
    list.push_back({ai, date ? "260101" : std::to_string(k % 97 + 1)});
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
