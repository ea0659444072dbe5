// Start-up of the car manager on a car folder of 10,000 cars, beside an empty Qt window's start-up
// in the same run; beside a window with one line of text, which is the first to pay for loading
// fonts; and beside the car manager on a folder without cars, which shows what the window costs
// before any car does. Every start is a fresh process, timed from its launch to its first painted
// window, and its peak memory is that process's own.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "paddock/window/main_window.h"
#include "platform/qt/text_conversion.h"
#include "platform/qt/widget_message_boxes.h"
#include "tests/support/recording_message_boxes.h"
#include "tools/jpeg_writer.h"

extern char** environ;

namespace {

constexpr int kCars = 10000;
const char kEmptyWindowRole[] = "--empty-window";
const char kTextWindowRole[] = "--text-window";
const char kCarManagerRole[] = "--car-manager";

// ---- The measured process ------------------------------------------------------------------

// Builds the window, shows it, waits until it is on screen and painted, then tells the parent
// by one byte on reportFd: 'y' when no box came up on the way, 'n' otherwise; its peak memory
// follows.
enum class Role { EmptyWindow, TextWindow, CarManager };

// This process's own peak resident memory. The rusage a parent collects may hold the parent's
// peak instead: the kernel carries it over from the memory the process started with.
long ownPeakKib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) {
      return std::atol(line.c_str() + 6);
    }
  }
  return 0;
}

int runMeasuredStart(int argc, char** argv, Role role, const char* folder, int reportFd) {
  QApplication application(argc, argv);
  testing_support::RecordingMessageBoxes boxes;
  platform::ScopedBoxResponder responder(boxes);
  std::unique_ptr<QWidget> window;
  if (role == Role::CarManager) {
    // As the program starts, but for its window icon, which only its own executable carries.
    QApplication::setApplicationName(platform::toDisplay(paddock::kProgramTitle));
    window = std::make_unique<paddock::TForm1>(folder);
  } else {
    window = std::make_unique<QWidget>();
    window->resize(656, 433);
    if (role == Role::TextWindow) {
      (new QLabel(QStringLiteral("Paddock"), window.get()))->setGeometry(40, 8, 577, 25);
    }
  }
  window->show();
  while (window->windowHandle() == nullptr || !window->windowHandle()->isExposed()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  window->repaint();
  char clean = boxes.boxes().empty() ? 'y' : 'n';
  long peakKib = ownPeakKib();
  bool reported = write(reportFd, &clean, 1) == 1 &&
                  write(reportFd, &peakKib, sizeof peakKib) == sizeof peakKib;
  return reported ? 0 : 1;
}

// ---- The measuring process -----------------------------------------------------------------

struct StartFigures {
  double secondsToShown = 0;
  long peakKib = 0;
  bool clean = false;
};

StartFigures measureStart(const std::vector<std::string>& roleArguments) {
  int report[2];
  if (pipe(report) != 0) {
    throw std::runtime_error("no pipe");
  }
  fcntl(report[0], F_SETFD, FD_CLOEXEC);
  std::vector<std::string> arguments{"paddock_startup_bench"};
  arguments.insert(arguments.end(), roleArguments.begin(), roleArguments.end());
  arguments.push_back(std::to_string(report[1]));
  std::vector<char*> argv;
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);

  auto launched = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error("cannot start the measured process");
  }
  close(report[1]);
  StartFigures figures;
  char clean = 0;
  bool reported = read(report[0], &clean, 1) == 1;
  figures.secondsToShown =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - launched).count();
  reported = reported && read(report[0], &figures.peakKib, sizeof figures.peakKib) ==
                             static_cast<ssize_t>(sizeof figures.peakKib);
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  figures.clean = reported && clean == 'y' && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                  figures.peakKib > 0;
  return figures;
}

// A car folder of the given number of cars, half in each state, with the placeholder picture at
// full size.
class CarFolder {
 public:
  explicit CarFolder(int cars) {
    path_ = std::filesystem::temp_directory_path() /
            ("paddock-startup-bench-" + std::to_string(getpid()) + "-" + std::to_string(cars));
    std::filesystem::create_directories(path_);
    for (int i = 0; i < cars; ++i) {
      std::ofstream(path_ + "/Car " + std::to_string(i) + (i % 2 == 0 ? " Turbo.car" : " GT.cat"))
          << "car";
    }
    tools::Picture placeholder{320, 240, tools::PixelKind::Rgb, {}};
    placeholder.pixels.assign(320 * 240 * 3, 160);
    tools::writeBytes(path_ + "/nosuch.jpg", tools::encodeJpeg(placeholder));
  }
  ~CarFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct Summary {
  double seconds = 0;
  long peakKib = 0;
  int starts = 0;
};
Summary emptyWindow;
Summary textWindow;
Summary carManagerWithoutCars;
Summary carManager;

void runStarts(benchmark::State& state, const std::vector<std::string>& role, Summary& summary) {
  for (auto _ : state) {
    StartFigures figures = measureStart(role);
    if (!figures.clean) {
      state.SkipWithError("the start showed a box or failed");
      return;
    }
    state.SetIterationTime(figures.secondsToShown);
    summary.seconds += figures.secondsToShown;
    summary.peakKib = std::max(summary.peakKib, figures.peakKib);
    ++summary.starts;
  }
  state.counters["peak_rss_KiB"] = static_cast<double>(summary.peakKib);
}

void BM_EmptyQtWindowStartup(benchmark::State& state) {
  runStarts(state, {kEmptyWindowRole}, emptyWindow);
}
BENCHMARK(BM_EmptyQtWindowStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_QtWindowWithTextStartup(benchmark::State& state) {
  runStarts(state, {kTextWindowRole}, textWindow);
}
BENCHMARK(BM_QtWindowWithTextStartup)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

void BM_CarManagerStartupNoCars(benchmark::State& state) {
  static CarFolder folder(0);
  runStarts(state, {kCarManagerRole, folder.path()}, carManagerWithoutCars);
}
BENCHMARK(BM_CarManagerStartupNoCars)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

void BM_CarManagerStartup10000Cars(benchmark::State& state) {
  static CarFolder folder(kCars);
  runStarts(state, {kCarManagerRole, folder.path()}, carManager);
}
BENCHMARK(BM_CarManagerStartup10000Cars)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

void printRatio(const char* name, const Summary& measured, const char* floorName,
                const Summary& floor) {
  if (floor.starts == 0 || measured.starts == 0) {
    return;
  }
  double floorMean = floor.seconds / floor.starts;
  double measuredMean = measured.seconds / measured.starts;
  std::printf("%s against %s: start-up %.1f ms / %.1f ms = %.2f, ", name, floorName,
              measuredMean * 1e3, floorMean * 1e3, measuredMean / floorMean);
  std::printf("peak memory %ld KiB / %ld KiB = %.2f\n", measured.peakKib, floor.peakKib,
              static_cast<double>(measured.peakKib) / static_cast<double>(floor.peakKib));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], kEmptyWindowRole) == 0) {
    return runMeasuredStart(argc, argv, Role::EmptyWindow, nullptr, std::atoi(argv[2]));
  }
  if (argc == 3 && std::strcmp(argv[1], kTextWindowRole) == 0) {
    return runMeasuredStart(argc, argv, Role::TextWindow, nullptr, std::atoi(argv[2]));
  }
  if (argc == 4 && std::strcmp(argv[1], kCarManagerRole) == 0) {
    return runMeasuredStart(argc, argv, Role::CarManager, argv[2], std::atoi(argv[3]));
  }
  // Both kinds of start on the same platform; without a display that is the offscreen one.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr &&
      std::getenv("WAYLAND_DISPLAY") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n");
  const std::string withCars = "car manager with " + std::to_string(kCars) + " cars";
  printRatio(withCars.c_str(), carManager, "an empty Qt window", emptyWindow);
  printRatio(withCars.c_str(), carManager, "a Qt window with one line of text", textWindow);
  printRatio("car manager without cars", carManagerWithoutCars, "an empty Qt window", emptyWindow);
  printRatio("a Qt window with one line of text", textWindow, "an empty Qt window", emptyWindow);
  return 0;
}
