// The "Cars at a glance" window on a folder of 100,000 cars (half in each state, every file with
// its figures, no pictures but the placeholder), each figure beside its floor in the same run:
// - the window opened from the main window and painted, against the floor of listing the
//   folder with readdir, split by extension and sorted ignoring case;
// - a page of scrolling through the tiles, a sort by name (the order turned) and a sort by
//   power once the figures are read, each from the change to the window painted again: the
//   longest such frame of the run is the counter max_frame_ms;
// - the heap the open window holds once every figure is read, a car: the counter bytes_per_car
//   (glibc's count of bytes in use, before opening against after).
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <malloc.h>
#include <strings.h>
#include <unistd.h>

#include <QApplication>
#include <QHeaderView>
#include <QListView>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "paddock/window/glance/car_sort_filter.h"
#include "paddock/window/glance/car_table_model.h"
#include "paddock/window/glance/cars_at_a_glance.h"
#include "paddock/window/main_window.h"
#include "tests/support/recording_message_boxes.h"
#include "tools/jpeg_writer.h"
#include "tools/sample_car_file.h"

namespace {

constexpr int kCars = 100000;

const std::string& largeFolder() {
  static const std::string path = [] {
    std::string made =
        std::filesystem::temp_directory_path() / ("glance-large-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(made);
    for (int i = 0; i < kCars; ++i) {
      std::string name = "Car " + std::to_string(i) + " Turbo" + (i % 2 == 0 ? ".car" : ".cat");
      tools::writeBytes(
          made + "/" + name,
          tools::makeCarFile({2000.0f + static_cast<float>(i % 2000),
                              100.0f + static_cast<float>((i * 37) % 900), 6000, 400, 4500},
                             "Turbo", 128));
    }
    tools::Picture picture{320, 240, tools::PixelKind::Rgb, {}};
    picture.pixels.assign(320 * 240 * 3, 160);
    tools::writeBytes(made + "/nosuch.jpg", tools::encodeJpeg(picture));
    return made;
  }();
  return path;
}

std::array<std::vector<std::string>, 2> sortedListing(const std::string& folder) {
  std::array<std::vector<std::string>, 2> lists;
  DIR* dir = opendir(folder.c_str());
  while (const dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".cat") == 0) {
      lists[0].push_back(std::move(name));
    } else if (name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".car") == 0) {
      lists[1].push_back(std::move(name));
    }
  }
  closedir(dir);
  for (auto& list : lists) {
    std::sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
      return strcasecmp(a.c_str(), b.c_str()) < 0;
    });
  }
  return lists;
}

void waitFor(const std::function<bool()>& done) {
  while (!done()) {
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

testing_support::RecordingMessageBoxes boxes;
std::unique_ptr<paddock::TForm1> form;

// The main window on the large folder, opened once for the whole run.
paddock::TForm1& mainWindow() {
  if (!form) {
    form = std::make_unique<paddock::TForm1>(largeFolder());
    form->show();
    QApplication::processEvents();
  }
  return *form;
}

paddock::CarsAtAGlance& openGlance() {
  mainWindow().openCarsAtAGlance();
  paddock::CarsAtAGlance& glance = *mainWindow().carsAtAGlance();
  glance.repaint();
  return glance;
}

void closeGlance() {
  if (paddock::CarsAtAGlance* glance = mainWindow().carsAtAGlance()) {
    glance->close();
    waitFor([] { return mainWindow().carsAtAGlance() == nullptr; });
  }
}

bool allRead(const paddock::CarsAtAGlance& glance) {
  return glance.cars()->figuresReadCount() == static_cast<std::size_t>(glance.cars()->rowCount());
}

// Runs each step as a frame, from the change to the window painted, and counts the longest.
void framesOf(benchmark::State& state, const std::function<void()>& change,
              paddock::CarsAtAGlance& glance) {
  double longest = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    change();
    QApplication::processEvents();
    glance.repaint();
    longest = std::max(
        longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  state.counters["max_frame_ms"] = longest;
}

void BM_ListingFloor(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(sortedListing(largeFolder()));
  }
}

void BM_OpenGlance(benchmark::State& state) {
  mainWindow();
  closeGlance();
  for (auto _ : state) {
    openGlance();
    state.PauseTiming();
    closeGlance();
    state.ResumeTiming();
  }
}

void BM_ScrollTiles(benchmark::State& state) {
  paddock::CarsAtAGlance& glance = openGlance();
  glance.tilesButton()->click();
  // The view shown and laid out once, as the player finds it before the first scroll.
  QApplication::processEvents();
  glance.repaint();
  QScrollBar* bar = glance.tiles()->verticalScrollBar();
  framesOf(
      state,
      [&] {
        int next = bar->value() + bar->pageStep();
        bar->setValue(next > bar->maximum() ? 0 : next);
      },
      glance);
}

void BM_SortByName(benchmark::State& state) {
  paddock::CarsAtAGlance& glance = openGlance();
  glance.tableButton()->click();
  QApplication::processEvents();
  glance.repaint();
  QHeaderView* header = glance.table()->horizontalHeader();
  int name = static_cast<int>(paddock::CarColumn::Name);
  framesOf(
      state,
      [&] {
        Qt::SortOrder order = header->sortIndicatorSection() == name &&
                                      header->sortIndicatorOrder() == Qt::AscendingOrder
                                  ? Qt::DescendingOrder
                                  : Qt::AscendingOrder;
        header->setSortIndicator(name, order);
      },
      glance);
}

void BM_SortByPower(benchmark::State& state) {
  paddock::CarsAtAGlance& glance = openGlance();
  waitFor([&] { return allRead(glance); });
  glance.tableButton()->click();
  QApplication::processEvents();
  glance.repaint();
  QHeaderView* header = glance.table()->horizontalHeader();
  int power = static_cast<int>(paddock::CarColumn::Power);
  framesOf(
      state,
      [&] {
        Qt::SortOrder order = header->sortIndicatorSection() == power &&
                                      header->sortIndicatorOrder() == Qt::AscendingOrder
                                  ? Qt::DescendingOrder
                                  : Qt::AscendingOrder;
        header->setSortIndicator(power, order);
      },
      glance);
  header->setSortIndicator(static_cast<int>(paddock::CarColumn::Name), Qt::AscendingOrder);
}

void BM_Memory(benchmark::State& state) {
  mainWindow();
  closeGlance();
  malloc_trim(0);
  std::size_t before = mallinfo2().uordblks;
  std::size_t after = before;
  for (auto _ : state) {
    paddock::CarsAtAGlance& glance = openGlance();
    waitFor([&] { return allRead(glance); });
    QApplication::processEvents();
    after = mallinfo2().uordblks;
  }
  state.counters["bytes_per_car"] =
      static_cast<double>(after - before) / static_cast<double>(kCars);
  closeGlance();
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  QApplication application(argc, argv);
  platform::ScopedBoxResponder responder{boxes};
  largeFolder();  // made before anything is timed
  benchmark::RegisterBenchmark("BM_ListingFloor", BM_ListingFloor)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_OpenGlance", BM_OpenGlance)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_Memory", BM_Memory)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_ScrollTiles", BM_ScrollTiles)
      ->Iterations(200)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_SortByName", BM_SortByName)
      ->Iterations(20)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_SortByPower", BM_SortByPower)
      ->Iterations(20)
      ->Unit(benchmark::kMillisecond);
  std::vector<bench_support::Ratio> ratios{
      {"BM_OpenGlance", "BM_ListingFloor", "open at 100,000 cars / sorted listing"},
  };
  int result = bench_support::runWithRatios(argc, argv, ratios);
  closeGlance();
  form.reset();
  std::filesystem::remove_all(largeFolder());
  return result;
}
