// Car sets at scale: loading and testing a set of N lines against a car folder of N cars, and
// applying it (every car deactivated, then every line activated, with the lists re-read after
// each half), for N of 5,000, 10,000 and 20,000 to show the work grows linearly. Beside them
// their floors: reading the set file and listing the folder with plain calls, and a plain loop
// of the same number of rename calls.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "paddock/car_folder.h"
#include "paddock/car_set_file.h"
#include "paddock/car_sets.h"
#include "tests/support/recording_message_boxes.h"

namespace {

std::string carName(int index, const char* extension) {
  return "Car " + std::to_string(index) + " Turbo" + extension;
}

std::string benchRoot() {
  static const std::string root =
      std::filesystem::temp_directory_path() / ("paddock-sets-bench-" + std::to_string(getpid()));
  return root;
}

// A car folder of `cars` files, half active and half inactive, and beside it a set file naming
// every car, in an order other than the lists' own. Made once per name and size.
struct Scene {
  std::string carFolder;
  std::string setFile;
  std::vector<std::string> lines;
};

const Scene& scene(const std::string& name, int cars) {
  // A map, so that references to scenes made earlier stay valid.
  static std::map<std::string, Scene> made;
  std::string key = name + "-" + std::to_string(cars);
  if (auto found = made.find(key); found != made.end()) {
    return found->second;
  }
  Scene built{benchRoot() + "/" + key, benchRoot() + "/" + key + ".set", {}};
  std::filesystem::create_directories(built.carFolder);
  for (int i = 0; i < cars; ++i) {
    std::ofstream(built.carFolder + "/" + carName(i, i % 2 == 0 ? ".car" : ".cat")) << "car";
  }
  for (int i = cars; i-- > 0;) {
    built.lines.push_back(carName(i, ".car"));
  }
  paddock::writeSetFile(built.setFile, built.lines);
  return made.emplace(key, std::move(built)).first->second;
}

void BM_LoadAndTestSet(benchmark::State& state) {
  int cars = static_cast<int>(state.range(0));
  const Scene& s = scene("test", cars);
  paddock::RecordCarFolder(s.carFolder);
  testing_support::RecordingMessageBoxes boxes;
  for (auto _ : state) {
    std::vector<std::string> lines = paddock::readSetFile(s.setFile);
    benchmark::DoNotOptimize(
        paddock::checkSetLines(platform::FolderIndex(paddock::CarFolder), lines, boxes));
  }
  if (!boxes.boxes().empty()) {
    state.SkipWithError("a car of the set was missing");
  }
  state.SetComplexityN(cars);
}

// The two halves of loading apart: reading the file, and testing the lines against the folder.
void BM_ReadSetFile(benchmark::State& state) {
  const Scene& s = scene("test", static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(paddock::readSetFile(s.setFile));
  }
}

void BM_CheckSetLines(benchmark::State& state) {
  const Scene& s = scene("test", static_cast<int>(state.range(0)));
  paddock::RecordCarFolder(s.carFolder);
  testing_support::RecordingMessageBoxes boxes;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        paddock::checkSetLines(platform::FolderIndex(paddock::CarFolder), s.lines, boxes));
  }
}

// After the first apply every car is active, so each iteration deactivates all N cars and
// activates all N again: the same 2 N renames every time.
void BM_ApplySet(benchmark::State& state) {
  int cars = static_cast<int>(state.range(0));
  const Scene& s = scene("apply", cars);
  paddock::RecordCarFolder(s.carFolder);
  testing_support::RecordingMessageBoxes boxes;
  // The index a window keeps, read again with the lists after each half as the window does.
  platform::FolderIndex index(paddock::CarFolder);
  platform::NameList active = paddock::ReadList(index, paddock::CarState::Active);
  auto reread = [&] {
    index.reread();
    active = paddock::ReadList(index, paddock::CarState::Active);
  };
  paddock::applySet(index, {active, {}}, s.lines, boxes, reread);
  for (auto _ : state) {
    paddock::applySet(index, {active, {}}, s.lines, boxes, reread);
  }
  if (!boxes.boxes().empty() || active.size() != static_cast<std::size_t>(cars)) {
    state.SkipWithError("a rename was refused");
  }
  state.SetComplexityN(cars);
}

void BM_Floor_ReadFileAndReaddir(benchmark::State& state) {
  const Scene& s = scene("test", static_cast<int>(state.range(0)));
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) {
    std::string text;
    int fd = open(s.setFile.c_str(), O_RDONLY);
    while (ssize_t got = read(fd, buffer.data(), buffer.size())) {
      text.append(buffer.data(), static_cast<std::size_t>(got));
    }
    close(fd);
    std::vector<std::string> names;
    DIR* dir = opendir(s.carFolder.c_str());
    while (const dirent* entry = readdir(dir)) {
      names.emplace_back(entry->d_name);
    }
    closedir(dir);
    benchmark::DoNotOptimize(text);
    benchmark::DoNotOptimize(names);
  }
}

// 2 N plain renames: every car to ".cat" and back to ".car".
void BM_Floor_Rename2N(benchmark::State& state) {
  int cars = static_cast<int>(state.range(0));
  const Scene& s = scene("floor", cars);
  std::vector<std::string> active, inactive;
  for (int i = 0; i < cars; ++i) {
    active.push_back(s.carFolder + "/" + carName(i, ".car"));
    inactive.push_back(s.carFolder + "/" + carName(i, ".cat"));
    rename(inactive.back().c_str(), active.back().c_str());
  }
  for (auto _ : state) {
    for (int i = 0; i < cars; ++i) {
      rename(active[i].c_str(), inactive[i].c_str());
    }
    for (int i = 0; i < cars; ++i) {
      rename(inactive[i].c_str(), active[i].c_str());
    }
  }
  state.SetComplexityN(cars);
}

}  // namespace

BENCHMARK(BM_LoadAndTestSet)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ReadSetFile)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckSetLines)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_ReadFileAndReaddir)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplySet)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_Floor_Rename2N)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(benchRoot());
  return 0;
}
