// The car folder at scale: listing, conflict search and activation over folders of 10,000 and
// 20,000 cars (half in each state), each beside its floor measured in the same run: a plain
// readdir listing, and a plain loop of rename calls over the same files.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <stdio.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "paddock/car_folder.h"
#include "platform/file_names.h"
#include "tests/support/recording_message_boxes.h"

namespace {

constexpr int kMovedCars = 1000;

std::string carName(int index, const char* extension) {
  return "Car " + std::to_string(index) + " Turbo" + extension;
}

// The car folders made so far, by size; a map, so that references to them stay valid.
std::map<int, std::string>& madeFolders() {
  static std::map<int, std::string> made;
  return made;
}

// A car folder of `cars` files, half active and half inactive, made once per size.
const std::string& carFolder(int cars) {
  if (auto found = madeFolders().find(cars); found != madeFolders().end()) {
    return found->second;
  }
  std::string path = std::filesystem::temp_directory_path() /
                     ("paddock-bench-" + std::to_string(getpid()) + "-" + std::to_string(cars));
  std::filesystem::create_directories(path);
  for (int i = 0; i < cars; ++i) {
    std::ofstream(path + "/" + carName(i, i % 2 == 0 ? ".car" : ".cat")) << "car";
  }
  return madeFolders().emplace(cars, path).first->second;
}

std::vector<std::string> plainListing(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  while (const dirent* entry = readdir(dir)) {
    names.emplace_back(entry->d_name);
  }
  closedir(dir);
  return names;
}

void BM_ListBothStates(benchmark::State& state) {
  paddock::RecordCarFolder(carFolder(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    benchmark::DoNotOptimize(paddock::readBothLists());
  }
}

void BM_ListOneState(benchmark::State& state) {
  paddock::RecordCarFolder(carFolder(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    benchmark::DoNotOptimize(paddock::ReadList(paddock::CarState::Active));
  }
}

void BM_FindConflicts(benchmark::State& state) {
  paddock::RecordCarFolder(carFolder(static_cast<int>(state.range(0))));
  std::vector<std::string> inactive = paddock::ReadList(paddock::CarState::Inactive);
  for (auto _ : state) {
    benchmark::DoNotOptimize(paddock::FindConflicts(inactive));
  }
}

void BM_Floor_ReaddirOnce(benchmark::State& state) {
  const std::string& folder = carFolder(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(plainListing(folder));
  }
}

// Selects the first kMovedCars entries of one list; the benchmark then moves them, and the
// next iteration moves them back, so every iteration does the same work.
paddock::CarList firstEntriesSelected(paddock::CarState state) {
  paddock::CarList list{paddock::ReadList(state), {}};
  list.selected.assign(list.names.size(), false);
  for (int i = 0; i < kMovedCars && i < static_cast<int>(list.names.size()); ++i) {
    list.selected[i] = true;
  }
  return list;
}

// The same cars selected in the active list once they have been activated.
paddock::CarList sameCarsSelected(const paddock::CarList& moved) {
  std::unordered_set<std::string> activated;
  for (std::size_t i = 0; i < moved.names.size(); ++i) {
    if (moved.isSelected(i)) {
      activated.insert(platform::replaceExtension(moved.names[i], ".car"));
    }
  }
  paddock::CarList active{paddock::ReadList(paddock::CarState::Active), {}};
  for (std::string_view name : active.names) {
    active.selected.push_back(activated.count(std::string(name)) != 0);
  }
  return active;
}

void BM_Activate1000WithReread(benchmark::State& state) {
  paddock::RecordCarFolder(carFolder(static_cast<int>(state.range(0))));
  testing_support::RecordingMessageBoxes boxes;
  paddock::CarList inactive = firstEntriesSelected(paddock::CarState::Inactive);
  paddock::ActivateSelected(inactive, boxes);
  paddock::CarList active = sameCarsSelected(inactive);
  paddock::DeactivateSelected(active, boxes);
  bool forward = true;
  for (auto _ : state) {
    if (forward) {
      paddock::ActivateSelected(inactive, boxes);
    } else {
      paddock::DeactivateSelected(active, boxes);
    }
    benchmark::DoNotOptimize(paddock::readBothLists());
    forward = !forward;
  }
  if (!forward) {
    paddock::DeactivateSelected(active, boxes);
  }
  if (!boxes.boxes().empty()) {
    state.SkipWithError("a rename was refused");
  }
}

void BM_Floor_Rename1000(benchmark::State& state) {
  const std::string& folder = carFolder(static_cast<int>(state.range(0)));
  std::vector<std::string> from, to;
  for (int i = 1; from.size() < kMovedCars; i += 2) {
    from.push_back(folder + "/" + carName(i, ".cat"));
    to.push_back(folder + "/" + carName(i, ".car"));
  }
  bool forward = true;
  for (auto _ : state) {
    for (int i = 0; i < kMovedCars; ++i) {
      rename(forward ? from[i].c_str() : to[i].c_str(), forward ? to[i].c_str() : from[i].c_str());
    }
    forward = !forward;
  }
  if (!forward) {
    for (int i = 0; i < kMovedCars; ++i) {
      rename(to[i].c_str(), from[i].c_str());
    }
  }
}

}  // namespace

BENCHMARK(BM_ListBothStates)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListOneState)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindConflicts)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_ReaddirOnce)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Activate1000WithReread)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_Rename1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const auto& [cars, path] : madeFolders()) {
    std::filesystem::remove_all(path);
  }
  return 0;
}
