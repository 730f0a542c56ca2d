// FOean128 holding 32,767 rows: what one CodeRefresh costs the window (both
// result boxes set and GS1's check of the data string, then the events that
// posts, the repaint of the boxes among them), and what one paint of the
// whole window costs. Two lists: rows of 20 characters that are not GS1
// element strings past the first (the check stops early), and GS1 element
// strings that the check parses and lints to the end.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <map>
#include <memory>
#include <string>

#include "composition/main_window.h"
#include "platform/fonts.h"

namespace {

const std::string F(1, static_cast<char>(207));

std::string plainRow(int k) { return "10ABCDEFGH" + std::to_string(1000000000 + k); }

// Batch, serial, date and GTIN in turn, each as the field dialog writes it.
std::string elementRow(int k) {
  const std::string n = std::to_string(1000000 + k);
  switch (k % 4) {
    case 0: return "10AB" + n + F;
    case 1: return "21X" + n + F;
    case 2: return "17261231";
    default: return "0109501101530003";
  }
}

using RowMaker = std::string (*)(int);

void settle() {
  QApplication::sendPostedEvents();
  QApplication::processEvents();
}

// Built at first use, gone before the application is.
std::map<RowMaker, std::unique_ptr<composition::FOean128>> windows;

composition::FOean128& fullWindow(RowMaker row) {
  std::unique_ptr<composition::FOean128>& window = windows[row];
  if (!window) {
    window = std::make_unique<composition::FOean128>();
    for (int k = 0; k < composition::FieldList::kMaxRows; ++k) window->appendRow(row(k));
    window->show();
    window->CodeRefresh();
    settle();
  }
  return *window;
}

// Remove on the last row: the boxes then show the symbol of 32,766 rows.
void removeLastRow(composition::FOean128& w) {
  auto* list = w.findChild<QListView*>(QStringLiteral("COliste"));
  const QModelIndex last = list->model()->index(list->model()->rowCount() - 1, 0);
  list->selectionModel()->setCurrentIndex(last, QItemSelectionModel::ClearAndSelect);
  w.findChild<QPushButton*>(QStringLiteral("BTretirer"))->click();
}

// Each refresh writes a symbol other than the one the boxes hold, as after
// an Add: the last row is taken away and a new one put back, untimed.
void refresh(benchmark::State& state, RowMaker row) {
  composition::FOean128& w = fullWindow(row);
  int next = composition::FieldList::kMaxRows;
  for (auto _ : state) {
    state.PauseTiming();
    removeLastRow(w);
    w.appendRow(row(next++ % composition::FieldList::kMaxRows));
    settle();
    state.ResumeTiming();
    w.CodeRefresh();
    settle();
  }
}

// One paint of the whole window as it stands, the full boxes included.
void paint(benchmark::State& state, RowMaker row) {
  composition::FOean128& w = fullWindow(row);
  for (auto _ : state) benchmark::DoNotOptimize(w.grab());
}

void BM_WindowCodeRefresh(benchmark::State& state) { refresh(state, &plainRow); }
void BM_WindowPaint(benchmark::State& state) { paint(state, &plainRow); }
void BM_WindowCodeRefreshElementStrings(benchmark::State& state) { refresh(state, &elementRow); }
void BM_WindowPaintElementStrings(benchmark::State& state) { paint(state, &elementRow); }

BENCHMARK(BM_WindowCodeRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowCodeRefreshElementStrings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowPaintElementStrings)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  platform::registerBarcodeFont();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  windows.clear();
  return 0;
}
