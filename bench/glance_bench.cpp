// The "Cars at a glance" window, each figure beside its floor in the same run:
// - the window opened from the main window and painted with every name in view, at 2,000 cars
//   against 20 cars (the floor), in the processor time of the window's thread;
// - every figure of 2,000 cars (files of 4 KiB to 1 MiB) read by the window's reading, from the
//   folder's lists to the last figure arrived in the model, against a plain loop of ReadCarSpec
//   over the same files; processor time of the whole process, the reading's threads included;
// - the pictures of 2,000 cars at the tiles' middle size, asked as the tiles ask for them and
//   arrived in the model, against a plain loop of libjpeg's scaled decode of the same files to
//   the same size; processor time of the whole process.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "bench/ratio_reporter.h"
#include "paddock/car_spec/car_spec_reader.h"
#include "paddock/window/glance/car_table_model.h"
#include "paddock/window/glance/cars_at_a_glance.h"
#include "paddock/window/main_window.h"
#include "platform/index/folder_index.h"
#include "platform/pictures/jpeg_decoder.h"
#include "tests/support/recording_message_boxes.h"
#include "tools/jpeg_writer.h"
#include "tools/sample_car_file.h"

namespace {

const QSize kTileBox(160, 120);

std::string carName(int index) {
  return "Car " + std::to_string(10000 + index) + (index % 2 == 0 ? ".car" : ".cat");
}

// A folder of cars with their figures and 320 x 240 pictures, made once per size and removed
// when the program ends: 2,000 cars take half a gigabyte.
const std::string& glanceFolder(int cars) {
  static std::map<int, std::string> made;
  if (auto found = made.find(cars); found != made.end()) {
    return found->second;
  }
  if (made.empty()) {
    std::atexit([] {
      for (const auto& [count, folder] : made) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
      }
    });
  }
  std::string path = std::filesystem::temp_directory_path() /
                     ("glance-bench-" + std::to_string(getpid()) + "-" + std::to_string(cars));
  std::filesystem::create_directories(path);
  tools::Picture picture{320, 240, tools::PixelKind::Rgb, {}};
  picture.pixels.resize(320 * 240 * 3);
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    picture.pixels[i] = static_cast<unsigned char>((i * 7) % 251);
  }
  std::vector<unsigned char> jpeg = tools::encodeJpeg(picture);
  const std::size_t sizes[] = {4 << 10, 16 << 10, 64 << 10, 256 << 10, 1 << 20};
  for (int i = 0; i < cars; ++i) {
    std::string name = carName(i);
    tools::writeBytes(path + "/" + name,
                      tools::makeCarFile({3000.0f + static_cast<float>(i), 400, 6000, 420, 4500},
                                         name, sizes[i % 5]));
    tools::writeBytes(path + "/" + name.substr(0, name.size() - 4) + ".jpg", jpeg);
  }
  tools::writeBytes(path + "/nosuch.jpg", jpeg);
  return made.emplace(cars, path).first->second;
}

// The car files of glanceFolder(cars) once more under other names in a folder of their own
// ("a" or "b"), as links to the very same files, with the placeholder picture and no car's
// picture: a window turned from one to the other reads every figure anew from the same files,
// and decodes one picture.
const std::string& linkedFolder(int cars, const std::string& which) {
  static std::map<std::string, std::string> made;
  std::string key = std::to_string(cars) + which;
  if (auto found = made.find(key); found != made.end()) {
    return found->second;
  }
  const std::string& original = glanceFolder(cars);
  std::string path = original + "-" + which;
  std::filesystem::create_directories(path);
  for (int i = 0; i < cars; ++i) {
    std::string name = carName(i);
    std::filesystem::create_hard_link(original + "/" + name, path + "/" + which + " " + name);
  }
  std::filesystem::copy_file(original + "/nosuch.jpg", path + "/nosuch.jpg");
  if (made.empty()) {
    std::atexit([] {
      for (const auto& [count, folder] : made) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
      }
    });
  }
  return made.emplace(key, path).first->second;
}

std::vector<std::string> carNames(int cars) {
  std::vector<std::string> names;
  for (int i = 0; i < cars; ++i) {
    names.push_back(carName(i));
  }
  return names;
}

// Sleeps until the next event each time, as the window's own event loop does: waiting costs no
// processor time of its own.
void waitFor(const std::function<bool()>& done) {
  while (!done()) {
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

struct MainWindow {
  explicit MainWindow(const std::string& folder) : form(std::make_unique<paddock::TForm1>(folder)) {
    form->show();
    QApplication::processEvents();
  }
  testing_support::RecordingMessageBoxes boxes;
  platform::ScopedBoxResponder responder{boxes};
  std::unique_ptr<paddock::TForm1> form;
};

void BM_OpenGlance(benchmark::State& state) {
  MainWindow main(glanceFolder(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    main.form->openCarsAtAGlance();
    paddock::CarsAtAGlance* glance = main.form->carsAtAGlance();
    glance->repaint();
    state.PauseTiming();
    glance->close();
    waitFor([&] { return main.form->carsAtAGlance() == nullptr; });
    state.ResumeTiming();
  }
}

void BM_FiguresFloor(benchmark::State& state) {
  const std::string& folder = glanceFolder(static_cast<int>(state.range(0)));
  std::vector<std::string> names = carNames(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const std::string& name : names) {
      benchmark::DoNotOptimize(paddock::ReadCarSpec(folder, name));
    }
  }
}

// The reading alone, into the model, without a window.
void BM_FiguresModel(benchmark::State& state) {
  const std::string& folder = glanceFolder(static_cast<int>(state.range(0)));
  platform::FolderIndex index(folder);
  platform::NameList inactive = paddock::ReadList(index, paddock::CarState::Inactive);
  platform::NameList active = paddock::ReadList(index, paddock::CarState::Active);
  for (auto _ : state) {
    paddock::CarTableModel model;
    model.showCars(&index, inactive, active);
    waitFor([&] { return model.figuresReadCount() == static_cast<std::size_t>(model.rowCount()); });
  }
}

struct ShownCars {
  explicit ShownCars(const std::string& folder)
      : index(folder),
        inactive(paddock::ReadList(index, paddock::CarState::Inactive)),
        active(paddock::ReadList(index, paddock::CarState::Active)) {}
  platform::FolderIndex index;
  platform::NameList inactive;
  platform::NameList active;
};

// What the player waits for: the window open beside the main window, its tiles in view, and
// from the moment it shows the cars to the last figure drawn in it and its status line. The
// window turns from the cars of one folder to those of the other, which are the same files
// under other names, so that every figure is read anew, through the window's views, filter and
// status line.
void BM_FiguresGlance(benchmark::State& state) {
  int cars = static_cast<int>(state.range(0));
  ShownCars first(linkedFolder(cars, "a"));
  ShownCars second(linkedFolder(cars, "b"));
  MainWindow main(first.index.folder());
  main.form->openCarsAtAGlance();
  paddock::CarsAtAGlance* glance = main.form->carsAtAGlance();
  paddock::CarTableModel* model = glance->cars();
  auto allRead = [&] {
    return model->figuresReadCount() == static_cast<std::size_t>(model->rowCount());
  };
  waitFor(allRead);
  QApplication::processEvents();
  bool showSecond = true;
  for (auto _ : state) {
    const ShownCars& shown = showSecond ? second : first;
    showSecond = !showSecond;
    model->showCars(&shown.index, shown.inactive, shown.active);
    waitFor(allRead);
    QApplication::processEvents();
  }
  glance->close();
  waitFor([&] { return main.form->carsAtAGlance() == nullptr; });
}

void BM_PicturesFloor(benchmark::State& state) {
  const std::string& folder = glanceFolder(static_cast<int>(state.range(0)));
  std::vector<std::string> names = carNames(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const std::string& name : names) {
      benchmark::DoNotOptimize(platform::decodeScaledJpegFile(
          folder, name.substr(0, name.size() - 4) + ".jpg", kTileBox.width(), kTileBox.height()));
    }
  }
}

void BM_PicturesGlance(benchmark::State& state) {
  const std::string& folder = glanceFolder(static_cast<int>(state.range(0)));
  platform::FolderIndex index(folder);
  platform::NameList inactive = paddock::ReadList(index, paddock::CarState::Inactive);
  platform::NameList active = paddock::ReadList(index, paddock::CarState::Active);
  for (auto _ : state) {
    state.PauseTiming();
    paddock::CarTableModel model;
    model.showCars(&index, inactive, active);
    waitFor([&] { return model.figuresReadCount() == static_cast<std::size_t>(model.rowCount()); });
    model.setTilePictureSize(kTileBox);
    int arrived = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& from, const QModelIndex& to) {
                       if (from.column() == 0 && from == to) {
                         ++arrived;
                       }
                     });
    state.ResumeTiming();
    for (int row = 0; row < model.rowCount(); ++row) {
      model.data(model.index(row, 0), paddock::TilePictureRole);
    }
    waitFor([&] { return arrived == model.rowCount(); });
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  QApplication application(argc, argv);
  for (int cars : {20, 2000}) {
    benchmark::RegisterBenchmark("BM_OpenGlance", BM_OpenGlance)
        ->Arg(cars)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("BM_FiguresFloor", BM_FiguresFloor)
      ->Arg(2000)
      ->MeasureProcessCPUTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_FiguresGlance", BM_FiguresGlance)
      ->Arg(2000)
      ->MeasureProcessCPUTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_FiguresModel", BM_FiguresModel)
      ->Arg(2000)
      ->MeasureProcessCPUTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_PicturesFloor", BM_PicturesFloor)
      ->Arg(2000)
      ->MeasureProcessCPUTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_PicturesGlance", BM_PicturesGlance)
      ->Arg(2000)
      ->MeasureProcessCPUTime()
      ->Unit(benchmark::kMillisecond);
  std::vector<bench_support::Ratio> ratios{
      {"BM_OpenGlance/2000", "BM_OpenGlance/20", "open at 2,000 cars / at 20"},
      {"BM_FiguresGlance/2000", "BM_FiguresFloor/2000", "figures read / ReadCarSpec loop"},
      {"BM_PicturesGlance/2000", "BM_PicturesFloor/2000", "tile pictures / scaled decode loop"},
      {"BM_FiguresModel/2000", "BM_FiguresFloor/2000",
       "figures read, model alone / ReadCarSpec loop"},
  };
  return bench_support::runWithRatios(argc, argv, ratios);
}
