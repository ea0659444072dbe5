// The largest car set the program accepts (100,000 lines of 255-byte names, 25.7 MB), loaded
// through the real window (offscreen) from a car folder that holds every car of it: the file
// read, the set list filled and every line tested, as Load a set does. Beside it in the same
// run, its floor: the same file read with plain read() calls and split into lines. Printed
// first: the peak memory the load adds to the idle window, against the set's size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "paddock/car_set_file.h"
#include "paddock/window/main_window.h"
#include "tests/support/recording_file_dialogs.h"
#include "tests/support/recording_message_boxes.h"
#include "tools/jpeg_writer.h"

namespace {

constexpr int kCars = static_cast<int>(paddock::kMostSetLines);

// A name of exactly the longest length a set line may have.
std::string carName(int index, const char* extension) {
  std::string number = std::to_string(index);
  return number + std::string(paddock::kLongestSetLine - number.size() - 4, 'x') + extension;
}

struct Scene {
  std::string carFolder;
  std::string setFile;
};

// Every car of the set in the folder, half of them active.
const Scene& scene() {
  static const Scene made = [] {
    std::string root = std::filesystem::temp_directory_path() /
                       ("paddock-largest-set-bench-" + std::to_string(getpid()));
    Scene built{root + "/cars", root + "/largest.set"};
    std::filesystem::create_directories(built.carFolder);
    std::vector<std::string> lines;
    for (int i = 0; i < kCars; ++i) {
      std::ofstream(built.carFolder + "/" + carName(i, i % 2 == 0 ? ".car" : ".cat")) << "car";
      lines.push_back(carName(i, ".car"));
    }
    paddock::writeSetFile(built.setFile, lines);
    tools::Picture placeholder{320, 240, tools::PixelKind::Rgb, {}};
    placeholder.pixels.assign(320 * 240 * 3, 160);
    tools::writeBytes(built.carFolder + "/nosuch.jpg", tools::encodeJpeg(placeholder));
    return built;
  }();
  return made;
}

long peakKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) {
      return std::stol(line.substr(6));
    }
  }
  return 0;
}

struct OpenWindow {
  OpenWindow() : form(std::make_unique<paddock::TForm1>(scene().carFolder)) {
    form->show();
    QApplication::processEvents();
  }
  void load() {
    dialogs.chooseNext(scene().setFile);
    form->Button4Click();
  }
  testing_support::RecordingMessageBoxes boxes;
  testing_support::RecordingFileDialogs dialogs;
  platform::ScopedBoxResponder boxResponder{boxes};
  platform::ScopedDialogResponder dialogResponder{dialogs};
  std::unique_ptr<paddock::TForm1> form;
};

void BM_LoadLargestSet(benchmark::State& state) {
  OpenWindow window;
  for (auto _ : state) {
    window.load();
    state.PauseTiming();
    window.form->Button7Click();
    state.ResumeTiming();
  }
  if (!window.boxes.boxes().empty()) {
    state.SkipWithError(window.boxes.texts().front().c_str());
  }
}

// The floor: the file read in the same 64 KiB pieces and split into lines, nothing else.
void BM_ReadAndSplitPlain(benchmark::State& state) {
  for (auto _ : state) {
    int fd = open(scene().setFile.c_str(), O_RDONLY);
    std::vector<std::string> lines;
    std::string line;
    char chunk[65536];
    for (ssize_t got; (got = read(fd, chunk, sizeof chunk)) > 0;) {
      for (ssize_t i = 0; i < got; ++i) {
        if (chunk[i] == '\n') {
          lines.push_back(std::move(line));
          line.clear();
        } else if (chunk[i] != '\r') {
          line += chunk[i];
        }
      }
    }
    close(fd);
    benchmark::DoNotOptimize(lines.data());
  }
}

BENCHMARK(BM_LoadLargestSet)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadAndSplitPlain)->Unit(benchmark::kMillisecond)->Iterations(3);

// The memory a load adds, measured once before anything else has run in this process.
void reportPeakMemory() {
  OpenWindow window;
  long idle = peakKilobytes();
  window.load();
  long loaded = peakKilobytes();
  double setMb = static_cast<double>(std::filesystem::file_size(scene().setFile)) / 1e6;
  double addedMb = static_cast<double>(loaded - idle) * 1024 / 1e6;
  std::printf(
      "largest set %.1f MB: peak memory of the window %.1f MB idle, %.1f MB loaded: "
      "+%.1f MB = %.2f times the set\n",
      setMb, idle * 1024 / 1e6, loaded * 1024 / 1e6, addedMb, addedMb / setMb);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  scene();
  reportPeakMemory();
  int result = bench_support::runWithRatios(
      argc, argv, {{"BM_LoadLargestSet", "BM_ReadAndSplitPlain", "load the largest set / read"}});
  std::filesystem::remove_all(std::filesystem::path(scene().carFolder).parent_path());
  return result;
}
