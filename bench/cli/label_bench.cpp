// One batch line through the command's rules (split, catalogue checks,
// separators, encoder, codes text), beside the encoder alone on the same
// data string: what the rules add per line. The command against Zint's own
// command is bench/cli/run.sh.

#include <benchmark/benchmark.h>

#include <string>

#include "catalogue/catalogue.h"
#include "cli/label.h"
#include "cli/symbol_text.h"
#include "encoder/ean128.h"

namespace {

catalogue::Catalogue benchCatalogue() {
  catalogue::Catalogue c;
  c.append({"01", "GTIN", 13, true, true, false});
  c.append({"10", "BATCH/LOT", 20, false, false, true});
  c.append({"17", "USE BY", 6, true, false, false});
  return c;
}

const std::string kLine = "(01)09501101530003(17)260131(10)ABC123";

void BM_LineToCodes(benchmark::State& state) {
  const catalogue::Catalogue catalogue = benchCatalogue();
  cli::LabelMaker maker(catalogue, {false, false});
  reading::Label label;
  std::string error;
  std::string out;
  for (auto _ : state) {
    out.clear();
    if (!maker.make(kLine, label, error)) state.SkipWithError("refused");
    cli::appendCodes(label.symbol, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LineToCodes);

void BM_EncoderAlone(benchmark::State& state) {
  const std::string data = "\xCF" "0109501101530003" "17260131" "10ABC123";
  for (auto _ : state) benchmark::DoNotOptimize(encoder::ean128(data));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncoderAlone);

}  // namespace

BENCHMARK_MAIN();
