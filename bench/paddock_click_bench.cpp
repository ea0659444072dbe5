// The whole click a player makes on a car without a picture, in the real window on folders of
// 1,000, 10,000 and 100,000 cars (half in each state): a left press and release on the inactive
// list, handed to Qt as the window system hands it a real mouse's (so that Qt finds the widget
// under the pointer, moves the hover and the focus and delivers the events itself), then
// whatever the click posted and the window painted. Its floor is the same click at 1,000 cars in
// the same run: what a larger folder adds to a click is the difference between the two.
// Processor time is the whole process's, threads included.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_car_folders.h"
#include "bench/ratio_reporter.h"
#include "paddock/window/main_window.h"
#include "platform/qt/file_list_box.h"
#include "tests/support/recording_message_boxes.h"
#include "tools/jpeg_writer.h"

namespace {

using bench_support::carFolder;
using bench_support::carName;
const std::string kBenchName = "paddock-click-bench";

constexpr int kSizes[] = {1000, 10000, 100000};
// Each first click needs a window of its own, opened outside the measured time.
constexpr int kFirstClicks = 20;

// The window on the folder, shown, painted and active, as a player finds it; boxes are recorded.
struct OpenWindow {
  explicit OpenWindow(const std::string& folder) : form(std::make_unique<paddock::TForm1>(folder)) {
    form->show();
    form->activateWindow();
    QApplication::setActiveWindow(form.get());
    QApplication::processEvents();
    form->repaint();
  }
  testing_support::RecordingMessageBoxes boxes;
  platform::ScopedBoxResponder responder{boxes};
  std::unique_ptr<paddock::TForm1> form;
};

// Where a row's centre lies in the window's own coordinates, as the window system gives them.
QPoint centreOfRow(platform::FileListBox& list, int row) {
  QPoint inViewport = list.visualRect(list.model()->index(row, 0)).center();
  return list.viewport()->mapTo(list.window(), inViewport);
}

// One click on a row, with what it posts and the window painted after it.
void clickRow(OpenWindow& window, int row) {
  QPoint at = centreOfRow(*window.form->FileListBox1, row);
  QTest::mouseClick(window.form->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
  QApplication::processEvents();
  window.form->repaint();
}

bool clickedWell(const OpenWindow& window, int row) {
  return window.boxes.boxes().empty() && window.form->FileListBox1->focusedRow() == row &&
         window.form->FileListBox1->isSelected(row) && !window.form->Label5->text().isEmpty();
}

// The first and the third visible entries in turn, so that every click changes the selection and
// shows the placeholder again.
void BM_ClickCarWithoutPicture(benchmark::State& state) {
  OpenWindow window(
      carFolder(kBenchName, static_cast<int>(state.range(0)), bench_support::Placeholder::Grey));
  int row = 0;
  for (auto _ : state) {
    row = 2 - row;
    clickRow(window, row);
  }
  if (!clickedWell(window, row)) {
    state.SkipWithError("a click went wrong");
  }
}

// A player's first click after the window opened, each on a window of its own: whatever the
// window leaves for its first lookups is paid here.
void BM_FirstClickCarWithoutPicture(benchmark::State& state) {
  const std::string& folder =
      carFolder(kBenchName, static_cast<int>(state.range(0)), bench_support::Placeholder::Grey);
  for (auto _ : state) {
    state.PauseTiming();
    auto window = std::make_unique<OpenWindow>(folder);
    state.ResumeTiming();
    clickRow(*window, 2);
    state.PauseTiming();
    if (!clickedWell(*window, 2)) {
      state.SkipWithError("a first click went wrong");
    }
    window.reset();
    state.ResumeTiming();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  QApplication application(argc, argv);
  std::vector<bench_support::Ratio> ratios;
  for (int cars : kSizes) {
    benchmark::RegisterBenchmark("BM_FirstClickCarWithoutPicture", BM_FirstClickCarWithoutPicture)
        ->Arg(cars)
        ->Iterations(kFirstClicks)
        ->MeasureProcessCPUTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ClickCarWithoutPicture", BM_ClickCarWithoutPicture)
        ->Arg(cars)
        ->MeasureProcessCPUTime()
        ->Unit(benchmark::kMillisecond);
  }
  for (const char* click : {"BM_FirstClickCarWithoutPicture", "BM_ClickCarWithoutPicture"}) {
    for (int cars : {kSizes[1], kSizes[2]}) {
      ratios.push_back({std::string(click) + "/" + std::to_string(cars),
                        std::string(click) + "/1000",
                        std::string(click) + " at " + std::to_string(cars) + " / at 1,000"});
    }
  }
  int result = bench_support::runWithRatios(argc, argv, ratios);
  bench_support::removeMadeCarFolders();
  return result;
}
