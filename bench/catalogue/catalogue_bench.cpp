// Loading "ais.txt" beside a plain read-and-split of the same bytes, the
// floor any reader of the format pays (memchr on lines and TABs, nothing
// kept), and beside a getline reader that copies the fields out. The shipped
// catalogue, and generated files of 1,000 to 1,000,000 lines (past 32,766
// data lines the catalogue is full and the rest is only scanned).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_file.h"

namespace {

namespace fs = std::filesystem;

const fs::path kShipped = fs::path(EAN128_DATA_DIR) / "ais.txt";

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// The shipped data lines over and over, a comment now and then.
std::string generated(int lines) {
  const std::string shipped = readAll(kShipped);
  std::string dataLines;
  std::istringstream in(shipped);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != ';') dataLines += line + "\n";
  }
  std::string out;
  std::istringstream again(dataLines);
  for (int i = 0; i < lines; ++i) {
    std::string line;
    if (!std::getline(again, line)) {
      again.clear();
      again.seekg(0);
      std::getline(again, line);
    }
    out += i % 50 == 0 ? std::string("; comment line\r\n") : line + "\n";
  }
  return out;
}

// Lines cut at LF (a CR before it dropped) and the first five TABs found,
// with memchr: no entry kept, no CR-alone line end.
std::size_t splitFloor(std::string_view bytes) {
  std::size_t fields = 0;
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p != end) {
    const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    if (!eol) eol = end;
    const char* lineEnd = (eol != p && eol[-1] == '\r') ? eol - 1 : eol;
    if (*p != ';') {
      for (int tab = 0; tab < 5; ++tab) {
        const char* at = static_cast<const char*>(std::memchr(p, '\t', static_cast<std::size_t>(lineEnd - p)));
        if (!at) break;
        benchmark::DoNotOptimize(std::string_view(p, static_cast<std::size_t>(at - p)));
        p = at + 1;
        ++fields;
      }
    }
    p = eol == end ? end : eol + 1;
  }
  return fields;
}

// What a straightforward reader does before building anything: getline on
// the file, each of the six fields copied out as a string.
std::size_t getlineSplit(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> fields;
  std::size_t count = 0;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == ';') continue;
    fields.clear();
    std::size_t from = 0;
    for (int tab = 0; tab < 5; ++tab) {
      const std::size_t at = line.find('\t', from);
      if (at == std::string::npos) break;
      fields.push_back(line.substr(from, at - from));
      from = at + 1;
    }
    fields.push_back(line.substr(from));
    count += fields.size();
  }
  return count;
}

void BM_ReadBytes(benchmark::State& state, const std::string& bytes) {
  catalogue::Catalogue c;
  for (auto _ : state) benchmark::DoNotOptimize(catalogue::readCatalogue(bytes, c));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  state.counters["entries"] = static_cast<double>(c.entries().size());
}

void BM_SplitFloor(benchmark::State& state, const std::string& bytes) {
  for (auto _ : state) benchmark::DoNotOptimize(splitFloor(bytes));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_LoadFile(benchmark::State& state, const fs::path& path) {
  catalogue::Catalogue c;
  for (auto _ : state) benchmark::DoNotOptimize(catalogue::loadCatalogueFile(path, c));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(path)));
  state.counters["entries"] = static_cast<double>(c.entries().size());
}

void BM_ReadAndSplitFloor(benchmark::State& state, const fs::path& path) {
  for (auto _ : state) benchmark::DoNotOptimize(splitFloor(readAll(path)));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(path)));
}

void BM_GetlineSplit(benchmark::State& state, const fs::path& path) {
  for (auto _ : state) benchmark::DoNotOptimize(getlineSplit(path));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(path)));
}

struct GeneratedFile {
  explicit GeneratedFile(int lines)
      : path(fs::temp_directory_path() /
             ("catalogue_bench_" + std::to_string(::getpid()) + "_" + std::to_string(lines) + ".txt")),
        bytes(generated(lines)) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  ~GeneratedFile() {
    std::error_code ec;
    fs::remove(path, ec);
  }
  fs::path path;
  std::string bytes;
};

}  // namespace

int main(int argc, char** argv) {
  static const std::string shipped = readAll(kShipped);
  benchmark::RegisterBenchmark("Shipped/ReadBytes", BM_ReadBytes, shipped);
  benchmark::RegisterBenchmark("Shipped/SplitFloor", BM_SplitFloor, shipped);
  benchmark::RegisterBenchmark("Shipped/LoadFile", BM_LoadFile, kShipped);
  benchmark::RegisterBenchmark("Shipped/ReadAndSplitFloor", BM_ReadAndSplitFloor, kShipped);
  benchmark::RegisterBenchmark("Shipped/GetlineSplit", BM_GetlineSplit, kShipped);

  static std::vector<std::unique_ptr<GeneratedFile>> files;
  for (int lines : {1000, 10000, 30000, 100000, 1000000}) {
    files.push_back(std::make_unique<GeneratedFile>(lines));
    const GeneratedFile& f = *files.back();
    const std::string tag = "Lines" + std::to_string(lines);
    benchmark::RegisterBenchmark((tag + "/ReadBytes").c_str(), BM_ReadBytes, f.bytes);
    benchmark::RegisterBenchmark((tag + "/SplitFloor").c_str(), BM_SplitFloor, f.bytes);
    benchmark::RegisterBenchmark((tag + "/LoadFile").c_str(), BM_LoadFile, f.path);
    benchmark::RegisterBenchmark((tag + "/ReadAndSplitFloor").c_str(), BM_ReadAndSplitFloor, f.path);
    benchmark::RegisterBenchmark((tag + "/GetlineSplit").c_str(), BM_GetlineSplit, f.path);
  }

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  files.clear();
  return 0;
}
