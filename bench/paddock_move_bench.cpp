// What a player does one car at a time, in the real window on folders of 1,000, 10,000 and
// 100,000 cars (half in each state), each beside its floor in the same run:
// - moving one car (the button's handler, then the window painted), beside one rename and a
//   readdir listing split by extension and sorted by folded name;
// - selecting a car that has no picture (the selection preview, then the window painted), beside
//   showing the placeholder picture that the preview must show anyway.
// Benchmark names carry the folder size; CPU is this process's processor time.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <stdio.h>
#include <strings.h>

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_car_folders.h"
#include "paddock/window/main_window.h"
#include "platform/qt/file_list_box.h"
#include "platform/qt/picture_view.h"
#include "tests/support/recording_message_boxes.h"
#include "tools/jpeg_writer.h"

namespace {

using bench_support::carFolder;
using bench_support::carName;
const std::string kBenchName = "paddock-move-bench";

// The floor's listing: one readdir pass, the names split by extension (ignoring case) and each
// list sorted by name ignoring case, as a plain C++ program would do it.
struct PlainLists {
  std::vector<std::string> inactive;
  std::vector<std::string> active;
};

bool endsWithIgnoringCase(const std::string& name, const char* extension) {
  return name.size() >= 4 && strcasecmp(name.c_str() + name.size() - 4, extension) == 0;
}

PlainLists plainSortedLists(const std::string& folder) {
  PlainLists lists;
  DIR* dir = opendir(folder.c_str());
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.' || entry->d_type != DT_REG) {
      continue;
    }
    std::string name = entry->d_name;
    if (endsWithIgnoringCase(name, ".cat")) {
      lists.inactive.push_back(std::move(name));
    } else if (endsWithIgnoringCase(name, ".car")) {
      lists.active.push_back(std::move(name));
    }
  }
  closedir(dir);
  auto byFoldedName = [](const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
  };
  std::sort(lists.inactive.begin(), lists.inactive.end(), byFoldedName);
  std::sort(lists.active.begin(), lists.active.end(), byFoldedName);
  return lists;
}

int rowOf(const platform::FileListBox& list, const std::string& name) {
  const auto& names = list.names();
  auto found = std::find(names.begin(), names.end(), name);
  return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

void selectOnly(platform::FileListBox& list, int row) {
  list.setSelected(row, true);
  list.setFocusedRow(row);
}

// The window on the folder, shown and painted once; boxes are recorded.
struct OpenWindow {
  explicit OpenWindow(const std::string& folder) : form(std::make_unique<paddock::TForm1>(folder)) {
    form->show();
    QApplication::processEvents();
    form->repaint();
  }
  testing_support::RecordingMessageBoxes boxes;
  platform::ScopedBoxResponder responder{boxes};
  std::unique_ptr<paddock::TForm1> form;
};

// One car activated by the button's handler, then deactivated again, in turns; each turn is one
// iteration, its window painted before the next.
void BM_MoveOneCar(benchmark::State& state) {
  OpenWindow window(
      carFolder(kBenchName, static_cast<int>(state.range(0)), bench_support::Placeholder::Grey));
  paddock::TForm1& form = *window.form;
  const std::string inactiveName = carName(1, ".cat");
  const std::string activeName = carName(1, ".car");
  bool forward = true;
  for (auto _ : state) {
    state.PauseTiming();
    platform::FileListBox& from = forward ? *form.FileListBox1 : *form.FileListBox2;
    selectOnly(from, rowOf(from, forward ? inactiveName : activeName));
    state.ResumeTiming();
    if (forward) {
      form.Button2Click();
    } else {
      form.Button3Click();
    }
    form.repaint();
    forward = !forward;
  }
  if (!forward) {
    selectOnly(*form.FileListBox2, rowOf(*form.FileListBox2, activeName));
    form.Button3Click();
  }
  if (!window.boxes.boxes().empty() || rowOf(*form.FileListBox1, inactiveName) < 0) {
    state.SkipWithError("a move went wrong");
  }
}

void BM_Floor_RenameAndSortedListing(benchmark::State& state) {
  const std::string& folder =
      carFolder(kBenchName, static_cast<int>(state.range(0)), bench_support::Placeholder::Grey);
  const std::string inactivePath = folder + "/" + carName(1, ".cat");
  const std::string activePath = folder + "/" + carName(1, ".car");
  bool forward = true;
  for (auto _ : state) {
    rename(forward ? inactivePath.c_str() : activePath.c_str(),
           forward ? activePath.c_str() : inactivePath.c_str());
    benchmark::DoNotOptimize(plainSortedLists(folder));
    forward = !forward;
  }
  if (!forward) {
    rename(activePath.c_str(), inactivePath.c_str());
  }
}

// A click on a car without a picture: the preview looks for its picture, shows the placeholder
// and names the car.
void BM_SelectCarWithoutPicture(benchmark::State& state) {
  OpenWindow window(
      carFolder(kBenchName, static_cast<int>(state.range(0)), bench_support::Placeholder::Grey));
  paddock::TForm1& form = *window.form;
  int rows[2] = {rowOf(*form.FileListBox1, carName(1, ".cat")),
                 rowOf(*form.FileListBox1, carName(3, ".cat"))};
  int turn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    form.FileListBox1->clearSelection();
    selectOnly(*form.FileListBox1, rows[turn]);
    turn = 1 - turn;
    state.ResumeTiming();
    form.FileListBox1Click();
    form.repaint();
  }
  if (!window.boxes.boxes().empty()) {
    state.SkipWithError("the preview showed a box");
  }
}

void BM_Floor_ShowPlaceholder(benchmark::State& state) {
  OpenWindow window(
      carFolder(kBenchName, static_cast<int>(state.range(0)), bench_support::Placeholder::Grey));
  paddock::TForm1& form = *window.form;
  const std::string& folder =
      carFolder(kBenchName, static_cast<int>(state.range(0)), bench_support::Placeholder::Grey);
  for (auto _ : state) {
    form.Image1->loadPicture(folder, "nosuch.jpg");
    form.repaint();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  QApplication application(argc, argv);
  // By folder size, each figure right beside its floor, so that both see the same machine.
  for (int cars : {1000, 10000, 100000}) {
    for (auto [name, function] :
         {std::pair{"BM_MoveOneCar", &BM_MoveOneCar},
          std::pair{"BM_Floor_RenameAndSortedListing", &BM_Floor_RenameAndSortedListing},
          std::pair{"BM_SelectCarWithoutPicture", &BM_SelectCarWithoutPicture},
          std::pair{"BM_Floor_ShowPlaceholder", &BM_Floor_ShowPlaceholder}}) {
      benchmark::RegisterBenchmark(name, function)->Arg(cars)->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench_support::removeMadeCarFolders();
  return 0;
}
