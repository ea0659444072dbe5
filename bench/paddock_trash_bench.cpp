// Removing 1,000 of 100,000 cars (half in each state), each with its picture, in the real window
// (offscreen): from the Delete key on the inactive list to the window painted, the summary box
// answered by a recorder, through the system's trash (the freedesktop trash of a home of the
// bench's own: $XDG_DATA_HOME is a temporary folder). Beside it in the same run, its floor: the
// same 2,000 files moved into a trash folder by a plain loop of rename calls; and, to show what a
// trash adds to that, the loop that also writes each file's freedesktop record as a trash must,
// and the loop of Qt's move to the trash alone.
// Between repetitions (outside the measured time) the cars come back: for the window by its own
// undo, for the floors by renames back.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_car_folders.h"
#include "bench/ratio_reporter.h"
#include "paddock/window/main_window.h"
#include "platform/qt/file_list_box.h"
#include "tests/support/recording_message_boxes.h"

namespace {

using bench_support::carFolder;
using bench_support::carName;
const std::string kBenchName = "paddock-trash-bench";
constexpr int kCars = 100000;
constexpr int kRemoved = 1000;

// The removed cars: the first 1,000 inactive ones (odd numbers), each given a picture.
std::vector<std::string> removedFiles(const std::string& folder) {
  std::vector<std::string> files;
  for (int i = 0; i < kRemoved; ++i) {
    files.push_back(carName(2 * i + 1, ".cat"));
    files.push_back(carName(2 * i + 1, ".jpg"));
  }
  for (const std::string& name : files) {
    if (name.ends_with(".jpg") && !std::filesystem::exists(folder + "/" + name)) {
      std::ofstream(folder + "/" + name) << "picture";
    }
  }
  return files;
}

const std::string& benchFolder() {
  const std::string& folder = carFolder(kBenchName, kCars, bench_support::Placeholder::Grey);
  removedFiles(folder);
  return folder;
}

void selectRemovedCars(platform::FileListBox& list) {
  list.clearSelection();
  const auto& names = list.names();
  int selected = 0;
  for (std::size_t row = 0; row < names.size() && selected < kRemoved; ++row) {
    std::string name(names[row]);
    // "Car N Turbo.cat" with N odd and below 2,000.
    int number = std::atoi(name.c_str() + 4);
    if (number % 2 == 1 && number < 2 * kRemoved) {
      list.setSelected(static_cast<int>(row), true);
      ++selected;
    }
  }
  list.setFocusedRow(0);
}

void BM_RemoveCars(benchmark::State& state) {
  const std::string& folder = benchFolder();
  testing_support::RecordingMessageBoxes boxes;
  platform::ScopedBoxResponder responder{boxes};
  auto form = std::make_unique<paddock::TForm1>(folder);
  form->show();
  QApplication::processEvents();
  form->repaint();
  for (auto _ : state) {
    state.PauseTiming();
    selectRemovedCars(*form->FileListBox1);
    form->FileListBox1->setFocus();
    boxes.clear();
    state.ResumeTiming();
    QTest::keyClick(form->FileListBox1, Qt::Key_Delete);
    form->repaint();
    state.PauseTiming();
    if (boxes.boxes().size() != 1 || form->FileListBox1->count() != kCars / 2 - kRemoved) {
      state.SkipWithError("the removal went wrong");
    }
    form->undoLastAction();
    state.ResumeTiming();
  }
}

std::string trashFolder() {
  static const std::string folder = [] {
    std::string path = std::filesystem::temp_directory_path() /
                       (kBenchName + "-floor-" + std::to_string(getpid()));
    std::filesystem::create_directories(path + "/files");
    std::filesystem::create_directories(path + "/info");
    return path;
  }();
  return folder;
}

void BM_Floor_RenameIntoATrashFolder(benchmark::State& state) {
  const std::string& folder = benchFolder();
  std::vector<std::string> files = removedFiles(folder);
  const std::string trash = trashFolder() + "/files/";
  for (auto _ : state) {
    for (const std::string& name : files) {
      rename((folder + "/" + name).c_str(), (trash + name).c_str());
    }
    state.PauseTiming();
    for (const std::string& name : files) {
      rename((trash + name).c_str(), (folder + "/" + name).c_str());
    }
    state.ResumeTiming();
  }
}

// What every freedesktop trash writes besides the rename: the file's record, made exclusively.
void BM_Floor_RenameWithTrashRecords(benchmark::State& state) {
  const std::string& folder = benchFolder();
  std::vector<std::string> files = removedFiles(folder);
  const std::string trash = trashFolder();
  for (auto _ : state) {
    for (const std::string& name : files) {
      std::string info = trash + "/info/" + name + ".trashinfo";
      int fd = open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
      std::string record =
          "[Trash Info]\nPath=" + folder + "/" + name + "\nDeletionDate=2027-01-01T12:00:00\n";
      if (fd >= 0) {
        benchmark::DoNotOptimize(write(fd, record.data(), record.size()));
        close(fd);
      }
      rename((folder + "/" + name).c_str(), (trash + "/files/" + name).c_str());
    }
    state.PauseTiming();
    for (const std::string& name : files) {
      rename((trash + "/files/" + name).c_str(), (folder + "/" + name).c_str());
      unlink((trash + "/info/" + name + ".trashinfo").c_str());
    }
    state.ResumeTiming();
  }
}

// The library call the window's trash makes, alone in a plain loop over the same files: what is
// left of the figure beside it is the window's own work.
void BM_Floor_QtMoveToTrash(benchmark::State& state) {
  const std::string& folder = benchFolder();
  std::vector<std::string> files = removedFiles(folder);
  std::vector<QString> trashed(files.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < files.size(); ++i) {
      QFile::moveToTrash(QFile::decodeName(QByteArray::fromStdString(folder + "/" + files[i])),
                         &trashed[i]);
    }
    state.PauseTiming();
    for (std::size_t i = 0; i < files.size(); ++i) {
      std::string path = QFile::encodeName(trashed[i]).toStdString();
      rename(path.c_str(), (folder + "/" + files[i]).c_str());
      std::string name = path.substr(path.rfind('/') + 1);
      std::string info = path.substr(0, path.rfind("/files/")) + "/info/" + name + ".trashinfo";
      unlink(info.c_str());
    }
    state.ResumeTiming();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  // The bench's own home trash, never the trash of whoever runs it; set before Qt starts.
  std::string dataHome =
      std::filesystem::temp_directory_path() / (kBenchName + "-data-" + std::to_string(getpid()));
  std::filesystem::create_directories(dataHome);
  setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
  QApplication application(argc, argv);
  for (auto [name, function] :
       {std::pair{"BM_RemoveCars", &BM_RemoveCars},
        std::pair{"BM_Floor_RenameIntoATrashFolder", &BM_Floor_RenameIntoATrashFolder},
        std::pair{"BM_Floor_RenameWithTrashRecords", &BM_Floor_RenameWithTrashRecords},
        std::pair{"BM_Floor_QtMoveToTrash", &BM_Floor_QtMoveToTrash}}) {
    benchmark::RegisterBenchmark(name, function)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->UseRealTime();
  }
  int result = bench_support::runWithRatios(
      argc, argv,
      {{"BM_RemoveCars", "BM_Floor_RenameIntoATrashFolder",
        "remove 1,000 of 100,000 cars / renames into a folder"},
       {"BM_RemoveCars", "BM_Floor_RenameWithTrashRecords",
        "remove 1,000 of 100,000 cars / renames with trash records"},
       {"BM_RemoveCars", "BM_Floor_QtMoveToTrash",
        "remove 1,000 of 100,000 cars / Qt's move to the trash alone"}});
  bench_support::removeMadeCarFolders();
  std::filesystem::remove_all(trashFolder());
  std::filesystem::remove_all(dataHome);
  return result;
}
