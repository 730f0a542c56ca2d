// FOean128 holding 32,767 rows of 20 characters: what one CodeRefresh costs
// the window (both result boxes set, then the events that posts, the repaint
// of the boxes among them), and what one paint of the whole window costs.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <memory>
#include <string>

#include "composition/main_window.h"
#include "platform/fonts.h"

namespace {

std::string row(int k) { return "10ABCDEFGH" + std::to_string(1000000000 + k); }

void settle() {
  QApplication::sendPostedEvents();
  QApplication::processEvents();
}

// Built at its first use, gone before the application is.
std::unique_ptr<composition::FOean128> window;

composition::FOean128& fullWindow() {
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
void BM_WindowCodeRefresh(benchmark::State& state) {
  composition::FOean128& w = fullWindow();
  int next = composition::FieldList::kMaxRows;
  for (auto _ : state) {
    state.PauseTiming();
    removeLastRow(w);
    w.appendRow(row(next++));
    settle();
    state.ResumeTiming();
    w.CodeRefresh();
    settle();
  }
}

// One paint of the whole window as it stands, the full boxes included.
void BM_WindowPaint(benchmark::State& state) {
  composition::FOean128& w = fullWindow();
  for (auto _ : state) benchmark::DoNotOptimize(w.grab());
}

BENCHMARK(BM_WindowCodeRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  platform::registerBarcodeFont();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  window.reset();
  return 0;
}
