// Start-up of the car manager, in two comparisons that each set like beside like, measured in
// rounds that start every process in turn so that all of them see the same machine:
// (a) the car manager on a car folder without cars beside a Qt window with the same controls,
//     texts, fonts and picture size that does nothing: what the car manager's own behaviour adds;
// (b) what 1,000, 10,000 or 100,000 cars add to the car manager's start-up beside what they add
//     to a process that lists the same folder, split by extension and sorted by folded name.
// Every start is a fresh process of this program, timed from its launch to its first painted
// window (or its sorted lists); its processor time comes from the kernel's account of it, and
// its peak memory is its own.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <strings.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "paddock/window/main_window.h"
#include "paddock/window/main_window_layout.h"
#include "paddock/window/program_start.h"
#include "platform/pictures/jpeg_decoder.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/picture_view.h"
#include "platform/qt/text_conversion.h"
#include "platform/qt/widget_message_boxes.h"
#include "tests/support/recording_message_boxes.h"
#include "tools/jpeg_writer.h"

extern char** environ;

namespace {

const char kReplicaRole[] = "--replica-window";
const char kCarManagerRole[] = "--car-manager";
const char kListerRole[] = "--lister";

// ---- The measured process ------------------------------------------------------------------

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

// Tells the parent by one byte on reportFd: 'y' when no box came up on the way, 'n' otherwise;
// its peak memory follows. The process then ends at once, so that its processor time is that of
// its start.
[[noreturn]] void reportAndEnd(int reportFd, bool clean) {
  char flag = clean ? 'y' : 'n';
  long peakKib = ownPeakKib();
  bool reported =
      write(reportFd, &flag, 1) == 1 && write(reportFd, &peakKib, sizeof peakKib) == sizeof peakKib;
  _exit(reported ? 0 : 1);
}

// The car manager's window as a still picture: the controls of its layout with the same texts,
// fonts and colours, the two lists empty, a grey picture of the placeholder's size, and no
// behaviour behind any of it.
std::unique_ptr<QWidget> replicaWindow() {
  auto window = std::make_unique<QWidget>();
  platform::buildForm(*window, paddock::mainWindowLayout());
  auto* picture = platform::formControl<platform::PictureView>(*window, QStringLiteral("Image1"));
  platform::RgbImage grey{picture->width(), picture->height(), {}};
  grey.pixels.assign(static_cast<std::size_t>(grey.width * grey.height * 3), 160);
  picture->setPicture(std::move(grey));
  return window;
}

bool endsWithIgnoringCase(const std::string& name, const char* extension) {
  return name.size() >= 4 && strcasecmp(name.c_str() + name.size() - 4, extension) == 0;
}

// The floor of what cars cost: one readdir pass, the names split by extension and each list
// sorted by name ignoring case, as a plain program would do it.
[[noreturn]] void runLister(const char* folder, int reportFd) {
  std::vector<std::string> inactive;
  std::vector<std::string> active;
  DIR* dir = opendir(folder);
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.' || entry->d_type != DT_REG) {
      continue;
    }
    std::string name = entry->d_name;
    if (endsWithIgnoringCase(name, ".cat")) {
      inactive.push_back(std::move(name));
    } else if (endsWithIgnoringCase(name, ".car")) {
      active.push_back(std::move(name));
    }
  }
  closedir(dir);
  auto byFoldedName = [](const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
  };
  std::sort(inactive.begin(), inactive.end(), byFoldedName);
  std::sort(active.begin(), active.end(), byFoldedName);
  benchmark::DoNotOptimize(inactive.data());
  benchmark::DoNotOptimize(active.data());
  reportAndEnd(reportFd, true);
}

[[noreturn]] void runWindow(int argc, char** argv, const char* folder, int reportFd) {
  QApplication application(argc, argv);
  testing_support::RecordingMessageBoxes boxes;
  platform::ScopedBoxResponder responder(boxes);
  std::unique_ptr<QWidget> window;
  if (folder != nullptr) {
    // As the program starts on a game folder named on its command line, but for its window
    // icon, which only its own executable carries.
    QApplication::setApplicationName(platform::toDisplay(paddock::kProgramTitle));
    // A folder named on the command line leaves the remembered game folder untouched.
    platform::RememberedGameFolder remembered = platform::RememberedGameFolder::ofUser();
    window = platform::openOnStartFolder<paddock::TForm1>(
        std::string(folder), std::string(), paddock::program("").gameFolder, remembered);
  } else {
    window = replicaWindow();
    window->show();
  }
  while (window->windowHandle() == nullptr || !window->windowHandle()->isExposed()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  window->repaint();
  reportAndEnd(reportFd, boxes.boxes().empty());
}

// ---- The measuring process -----------------------------------------------------------------

struct StartFigures {
  double secondsToShown = 0;
  double processorSeconds = 0;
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
  rusage usage{};
  wait4(child, &status, 0, &usage);
  figures.processorSeconds =
      static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  figures.clean = reported && clean == 'y' && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                  figures.peakKib > 0;
  return figures;
}

// A car folder of the given number of cars, half in each state, with the placeholder picture and
// the game's race.bin: a game folder even without cars, so that no start brings the word about a
// folder that is none.
class CarFolder {
 public:
  explicit CarFolder(int cars) {
    path_ = std::filesystem::temp_directory_path() /
            ("paddock-startup-bench-" + std::to_string(getpid()) + "-" + std::to_string(cars));
    std::filesystem::create_directories(path_);
    std::ofstream(path_ + "/race.bin") << "game";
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

// Every start of one kind, for medians.
struct Starts {
  std::vector<double> wall;
  std::vector<double> processor;
  long peakKib = 0;
};

double median(std::vector<double> values) {
  if (values.empty()) {
    return 0;
  }
  std::sort(values.begin(), values.end());
  std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

enum Kind { kReplica, kPaddockEmpty, kPaddockCars, kListerEmpty, kListerCars, kKinds };
const char* const kKindNames[kKinds] = {"replica window", "Paddock, no cars", "Paddock, cars",
                                        "lister, no cars", "lister, cars"};

std::map<int, std::array<Starts, kKinds>> startsByCars;

// One round starts each kind once, in turn; the iteration's time is the round's.
void BM_StartupRound(benchmark::State& state) {
  int cars = static_cast<int>(state.range(0));
  static CarFolder empty(0);
  CarFolder full(cars);
  const std::vector<std::string> roles[kKinds] = {
      {kReplicaRole},
      {kCarManagerRole, empty.path()},
      {kCarManagerRole, full.path()},
      {kListerRole, empty.path()},
      {kListerRole, full.path()},
  };
  std::array<Starts, kKinds>& starts = startsByCars[cars];
  for (auto _ : state) {
    double round = 0;
    for (int kind = 0; kind < kKinds; ++kind) {
      StartFigures figures = measureStart(roles[kind]);
      if (!figures.clean) {
        state.SkipWithError("a start showed a box or failed");
        return;
      }
      round += figures.secondsToShown;
      starts[kind].wall.push_back(figures.secondsToShown);
      starts[kind].processor.push_back(figures.processorSeconds);
      starts[kind].peakKib = std::max(starts[kind].peakKib, figures.peakKib);
    }
    state.SetIterationTime(round);
  }
}

void printFigures(int cars, const std::array<Starts, kKinds>& starts) {
  std::printf("\n%d cars, %zu rounds; medians, wall / processor time, and peak memory:\n", cars,
              starts[0].wall.size());
  for (int kind = 0; kind < kKinds; ++kind) {
    std::printf("  %-18s %7.1f ms / %7.1f ms   %ld KiB\n", kKindNames[kind],
                median(starts[kind].wall) * 1e3, median(starts[kind].processor) * 1e3,
                starts[kind].peakKib);
  }
  auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
  std::printf("  (a) Paddock without cars / replica window: wall %.2f, processor %.2f\n",
              ratio(median(starts[kPaddockEmpty].wall), median(starts[kReplica].wall)),
              ratio(median(starts[kPaddockEmpty].processor), median(starts[kReplica].processor)));
  double paddockWall = median(starts[kPaddockCars].wall) - median(starts[kPaddockEmpty].wall);
  double listerWall = median(starts[kListerCars].wall) - median(starts[kListerEmpty].wall);
  double paddockCpu =
      median(starts[kPaddockCars].processor) - median(starts[kPaddockEmpty].processor);
  double listerCpu = median(starts[kListerCars].processor) - median(starts[kListerEmpty].processor);
  std::printf(
      "  (b) what the cars add, Paddock / lister: wall %.1f / %.1f ms = %.2f, "
      "processor %.1f / %.1f ms = %.2f\n",
      paddockWall * 1e3, listerWall * 1e3, ratio(paddockWall, listerWall), paddockCpu * 1e3,
      listerCpu * 1e3, ratio(paddockCpu, listerCpu));
  std::printf("  peak memory the cars add: %.1f bytes a car\n",
              static_cast<double>(starts[kPaddockCars].peakKib - starts[kPaddockEmpty].peakKib) *
                  1024.0 / cars);
}

}  // namespace

BENCHMARK(BM_StartupRound)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], kReplicaRole) == 0) {
    runWindow(argc, argv, nullptr, std::atoi(argv[2]));
  }
  if (argc == 4 && std::strcmp(argv[1], kCarManagerRole) == 0) {
    runWindow(argc, argv, argv[2], std::atoi(argv[3]));
  }
  if (argc == 4 && std::strcmp(argv[1], kListerRole) == 0) {
    runLister(argv[2], std::atoi(argv[3]));
  }
  // Every kind of start on the same platform; without a display that is the offscreen one.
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
  for (const auto& [cars, starts] : startsByCars) {
    printFigures(cars, starts);
  }
  return 0;
}
