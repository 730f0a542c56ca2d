// 100,000 labels each way, as the command handles them by default: element
// strings to the symbol string's text, and that text read back to the
// human-readable element strings, GS1's checks included.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_file.h"
#include "cli/label.h"
#include "cli/options.h"
#include "cli/read_run.h"
#include "cli/symbol_text.h"
#include "gs1/check.h"
#include "gs1/data_string.h"

namespace {

constexpr int kLabels = 100000;

char checkDigit(const std::string& digits) {
  int total = 0;
  for (std::size_t k = 0; k < digits.size(); ++k) {
    total += (digits[digits.size() - 1 - k] - '0') * (k % 2 == 0 ? 3 : 1);
  }
  return static_cast<char>('0' + (10 - total % 10) % 10);
}

std::string padded(long value, int width) {
  std::string text = std::to_string(value);
  return std::string(static_cast<std::size_t>(width) - std::min<std::size_t>(text.size(), width), '0') + text;
}

// Three kinds of label in turn, as make_lines.py beside this file writes them.
std::vector<std::string> makeLines() {
  std::vector<std::string> lines;
  for (int i = 0; i < kLabels; ++i) {
    std::string gtin = "0950110" + padded(i % 1000000, 6);
    gtin += checkDigit(gtin);
    const std::string date = "26" + padded(1 + i % 12, 2) + padded(1 + i % 28, 2);
    if (i % 3 == 0) {
      lines.push_back("(01)" + gtin + "(17)" + date + "(10)LOT" + padded(i, 5));
    } else if (i % 3 == 1) {
      lines.push_back("(01)" + gtin + "(10)B" + std::to_string(i % 977) + "(21)S" + padded(i, 7));
    } else {
      lines.push_back("(01)" + gtin + "(3103)" + padded(i % 999999, 6) + "(21)" + std::to_string(i));
    }
  }
  return lines;
}

struct Fixture {
  catalogue::Catalogue catalogue;
  std::vector<std::string> lines;
  std::vector<std::string> symbols;  // the text format's lines
  std::vector<std::string> data;     // the data strings encoded
  Fixture() {
    catalogue::loadCatalogueFile(std::filesystem::path(EAN128_DATA_DIR) / "ais.txt", catalogue);
    lines = makeLines();
    cli::LabelMaker maker(catalogue, {false, false});
    reading::Label label;
    std::string error;
    for (const std::string& line : lines) {
      if (!maker.make(line, label, error)) std::fprintf(stderr, "refused %s: %s\n", line.c_str(), error.c_str());
      symbols.emplace_back();
      cli::appendUtf8(label.symbol, symbols.back());
      data.push_back(label.data);
    }
  }
};

const Fixture& fixture() {
  static const Fixture f;
  return f;
}

void BM_Encode100k(benchmark::State& state) {
  const Fixture& f = fixture();
  cli::LabelMaker maker(f.catalogue, {false, false}, cli::LintMode::Error);  // the command's default
  reading::Label label;
  std::string error;
  std::string out;
  for (auto _ : state) {
    out.clear();
    for (const std::string& line : f.lines) {
      if (maker.make(line, label, error)) cli::appendUtf8(label.symbol, out);
      out += '\n';
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_Encode100k)->Unit(benchmark::kMillisecond);

void BM_Read100k(benchmark::State& state) {
  const Fixture& f = fixture();
  cli::Options options;
  options.mode = cli::Mode::Read;
  options.format = cli::Format::Hri;
  cli::ReadRun reader(options);
  std::string problem;
  std::string out;
  int failed = 0;
  for (auto _ : state) {
    out.clear();
    for (const std::string& symbol : f.symbols) {
      reader.handle(symbol, out, problem);
      failed += !problem.empty();
      out += '\n';
    }
    benchmark::DoNotOptimize(out.data());
  }
  if (failed != 0) state.SkipWithError("some symbol did not read back");
  state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_Read100k)->Unit(benchmark::kMillisecond);

// The same symbols to their data strings in hex: the reader without GS1's
// checks, which are most of --read's default cost.
void BM_ReadToHex100k(benchmark::State& state) {
  const Fixture& f = fixture();
  cli::Options options;
  options.mode = cli::Mode::Read;
  options.format = cli::Format::Hex;
  cli::ReadRun reader(options);
  std::string problem;
  std::string out;
  for (auto _ : state) {
    out.clear();
    for (const std::string& symbol : f.symbols) {
      reader.handle(symbol, out, problem);
      out += '\n';
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_ReadToHex100k)->Unit(benchmark::kMillisecond);

// GS1's parse and checks alone, as --read runs them, on the data strings the
// encoder was given.
void BM_Gs1Checks100k(benchmark::State& state) {
  const Fixture& f = fixture();
  std::vector<gs1::Element> elements;
  std::vector<gs1::Finding> findings;
  gs1::Checker checker;
  for (auto _ : state) {
    for (const std::string& data : f.data) {
      findings.clear();
      gs1::parseDataString(data, elements, findings);
      checker.check(elements, findings);
    }
    benchmark::DoNotOptimize(findings.data());
  }
  state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_Gs1Checks100k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
