// The encoder beside Zint's GS1-128 encoder (same data, no rendering) and
// beside the copy-and-lookup floor: a new string of the same length, each
// byte through one 256-entry table. Every encoder writes a new string and
// looks at least once at each byte, so none can beat that floor.

#include <benchmark/benchmark.h>
#include <zint.h>

#include <string>
#include <vector>

#include "composition/field_list.h"
#include "encoder/check_sum.h"
#include "encoder/ean128.h"
#include "encoder/shortest_symbol.h"
#include "encoder/symbol_codes.h"
#include "tests/support/benchmark_labels.h"

namespace {

const std::string kFnc1(1, static_cast<char>(encoder::kFnc1));

// FNC1 (01) GTIN (17) date (10) batch: a typical label, 33 characters.
const std::string kTypical = kFnc1 + "01" "09501101530003" "17" "260131" "10" "ABC123";
const char kTypicalZint[] = "[01]09501101530003[17]260131[10]ABC123";

// (01) (10) (21): a label whose shortest symbol is two characters shorter
// than the window's, so the search writes its own.
const std::string kShortened = kFnc1 + "01" "09501101530003" "10" "A1" + kFnc1 + "21" "1234";

std::string repeatedTo(std::size_t size) {
  std::string data = kFnc1;
  while (data.size() < size) data += "10AB" + std::to_string(100000 + data.size() % 900000) + kFnc1;
  data.resize(size);
  if (static_cast<unsigned char>(data.back()) == encoder::kFnc1) data.back() = '7';
  return data;
}

void BM_Ean128(benchmark::State& state, const std::string& data) {
  for (auto _ : state) benchmark::DoNotOptimize(encoder::ean128(data));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}

void BM_Shortest(benchmark::State& state, const std::string& data) {
  for (auto _ : state) benchmark::DoNotOptimize(encoder::shortestSymbol(data));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}

// The command's benchmark labels in turn: a third of them have a serial
// whose shortest symbol the window's encoder misses.
const std::vector<std::string> kMixed = testsupport::benchmarkLabelData(999);

template <std::string (*kEncode)(const std::string&)>
void BM_Mixed(benchmark::State& state) {
  std::size_t bytes = 0;
  for (const std::string& data : kMixed) bytes += data.size();
  for (auto _ : state)
    for (const std::string& data : kMixed) benchmark::DoNotOptimize(kEncode(data));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kMixed.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

std::string copyAndLookUp(const std::string& data) {
  const std::size_t size = data.size();
  const auto* in = reinterpret_cast<const unsigned char*>(data.data());
  std::string out(size, '\0');
  char* o = out.data();  // a local pointer, so that no store makes the loop reload the strings
  for (std::size_t k = 0; k < size; ++k) o[k] = static_cast<char>(encoder::kValueOfCode[in[k]]);
  return out;
}

void BM_CopyLookupFloor(benchmark::State& state, const std::string& data) {
  for (auto _ : state) benchmark::DoNotOptimize(copyAndLookUp(data));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}

void BM_ZintEncode(benchmark::State& state) {
  zint_symbol* symbol = ZBarcode_Create();
  const auto* source = reinterpret_cast<const unsigned char*>(kTypicalZint);
  for (auto _ : state) {
    ZBarcode_Clear(symbol);
    symbol->symbology = BARCODE_GS1_128;
    if (ZBarcode_Encode(symbol, source, static_cast<int>(sizeof kTypicalZint - 1)) >= ZINT_ERROR) {
      state.SkipWithError(symbol->errtxt);
      break;
    }
    benchmark::DoNotOptimize(symbol->encoded_data);
  }
  ZBarcode_Delete(symbol);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTypical.size()));
}

// The window's symbol for a full list, 32,767 rows of 20 characters: its data string, encoded.
void BM_RefreshFullList(benchmark::State& state) {
  composition::FieldList list;
  for (int k = 0; k < composition::FieldList::kMaxRows; ++k) list.append("10ABCDEFGH" + std::to_string(1000000000 + k));
  for (auto _ : state) benchmark::DoNotOptimize(encoder::ean128(composition::dataString(list.rows())));
}

void BM_DataStringFullList(benchmark::State& state) {
  composition::FieldList list;
  for (int k = 0; k < composition::FieldList::kMaxRows; ++k) list.append("10ABCDEFGH" + std::to_string(1000000000 + k));
  for (auto _ : state) benchmark::DoNotOptimize(composition::dataString(list.rows()));
}

const std::string k100 = repeatedTo(100);
const std::string k160 = repeatedTo(160);
const std::string k100000 = repeatedTo(100000);

BENCHMARK_CAPTURE(BM_Ean128, typical, kTypical);
BENCHMARK_CAPTURE(BM_Shortest, typical, kTypical);
BENCHMARK_CAPTURE(BM_Ean128, shortened, kShortened);
BENCHMARK_CAPTURE(BM_Shortest, shortened, kShortened);
BENCHMARK(BM_Mixed<encoder::ean128>)->Name("BM_Ean128/mixed");
BENCHMARK(BM_Mixed<encoder::shortestSymbol>)->Name("BM_Shortest/mixed");
BENCHMARK(BM_ZintEncode)->Name("BM_ZintEncode/typical");
BENCHMARK_CAPTURE(BM_CopyLookupFloor, typical, kTypical);
BENCHMARK_CAPTURE(BM_Ean128, 100, k100);
BENCHMARK_CAPTURE(BM_Ean128, 160, k160);
BENCHMARK_CAPTURE(BM_Ean128, 100000, k100000);
BENCHMARK_CAPTURE(BM_Shortest, 100000, k100000);
BENCHMARK_CAPTURE(BM_CopyLookupFloor, 100000, k100000);
BENCHMARK(BM_DataStringFullList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshFullList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
