// The car folder at scale, over folders of 1,000, 10,000 and 100,000 cars (half in each state),
// each figure beside its floor measured in the same run: a plain readdir listing (and one split
// by extension and sorted ignoring case, where the work sorts), and a plain loop of rename calls
// over the same files. The window keeps the index of the folder between events, so most figures
// are taken on a kept index; the fresh read is what start-up and a change behind the program's
// back cost. Real and processor time both; bench/run.sh prints the ratios.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <stdio.h>
#include <strings.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "bench/bench_car_folders.h"
#include "bench/ratio_reporter.h"
#include "paddock/car_folder.h"
#include "platform/files/file_names.h"
#include "tests/support/recording_message_boxes.h"

namespace {

using bench_support::carFolder;
using bench_support::carName;
const std::string kBenchName = "paddock-bench";

// 1,000 cars move, or every inactive car of a smaller folder.
int movedCars(int cars) {
  return std::min(1000, cars / 2);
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

// The listing split by extension and each list sorted ignoring case, as the lists show it.
std::array<std::vector<std::string>, 2> sortedListing(const std::string& folder) {
  std::array<std::vector<std::string>, 2> lists;
  for (std::string& name : plainListing(folder)) {
    if (name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".cat") == 0) {
      lists[0].push_back(std::move(name));
    } else if (name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".car") == 0) {
      lists[1].push_back(std::move(name));
    }
  }
  for (auto& list : lists) {
    std::sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
      return strcasecmp(a.c_str(), b.c_str()) < 0;
    });
  }
  return lists;
}

// A fresh index of the folder, as start-up and a change behind the program's back make one.
void BM_ListBothStates(benchmark::State& state) {
  const std::string& folder = carFolder(kBenchName, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    platform::FolderIndex index(folder);
    benchmark::DoNotOptimize(paddock::ReadList(index, paddock::CarState::Inactive));
    benchmark::DoNotOptimize(paddock::ReadList(index, paddock::CarState::Active));
  }
}

void BM_ListOneState(benchmark::State& state) {
  const std::string& folder = carFolder(kBenchName, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        paddock::ReadList(platform::FolderIndex(folder), paddock::CarState::Active));
  }
}

void BM_FindConflicts(benchmark::State& state) {
  const std::string& folder = carFolder(kBenchName, static_cast<int>(state.range(0)));
  platform::NameList inactive =
      paddock::ReadList(platform::FolderIndex(folder), paddock::CarState::Inactive);
  for (auto _ : state) {
    benchmark::DoNotOptimize(paddock::FindConflicts(platform::FolderIndex(folder), inactive));
  }
}

void BM_Floor_ReaddirOnce(benchmark::State& state) {
  const std::string& folder = carFolder(kBenchName, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(plainListing(folder));
  }
}

void BM_Floor_ReaddirSorted(benchmark::State& state) {
  const std::string& folder = carFolder(kBenchName, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(sortedListing(folder));
  }
}

// The window's re-read on its kept index when nothing changed: one read compared entry by entry
// with the index, then both lists.
void BM_RereadKeptIndex(benchmark::State& state) {
  platform::FolderIndex index(carFolder(kBenchName, static_cast<int>(state.range(0))));
  for (auto _ : state) {
    index.reread();
    benchmark::DoNotOptimize(index.list(paddock::maskFor(paddock::CarState::Inactive)));
    benchmark::DoNotOptimize(index.list(paddock::maskFor(paddock::CarState::Active)));
  }
}

// Conflict search on the kept index, as start-up makes it.
void BM_FindConflictsKeptIndex(benchmark::State& state) {
  platform::FolderIndex index(carFolder(kBenchName, static_cast<int>(state.range(0))));
  platform::NameList inactive = index.list(paddock::maskFor(paddock::CarState::Inactive));
  for (auto _ : state) {
    benchmark::DoNotOptimize(paddock::FindConflicts(index, inactive));
  }
}

// Selects the first `count` entries of one list; the benchmark then moves them, and the
// next iteration moves them back, so every iteration does the same work.
paddock::CarList firstEntriesSelected(platform::NameList names, int count) {
  paddock::CarList list{std::move(names), {}};
  list.selected.assign(list.names.size(), false);
  for (int i = 0; i < count && i < static_cast<int>(list.names.size()); ++i) {
    list.selected[i] = true;
  }
  return list;
}

// The same cars selected in the active list once they have been activated.
paddock::CarList sameCarsSelected(const paddock::CarList& moved, platform::NameList activeNames) {
  std::unordered_set<std::string> activated;
  for (std::size_t i = 0; i < moved.names.size(); ++i) {
    if (moved.isSelected(i)) {
      activated.insert(platform::replaceExtension(moved.names[i], ".car"));
    }
  }
  paddock::CarList active{std::move(activeNames), {}};
  for (std::string_view name : active.names) {
    active.selected.push_back(activated.count(std::string(name)) != 0);
  }
  return active;
}

// Moves the selected cars on the window's kept index, then re-reads both lists as the window
// does afterwards.
void BM_ActivateOnKeptIndex(benchmark::State& state) {
  int cars = static_cast<int>(state.range(0));
  platform::FolderIndex index(carFolder(kBenchName, cars));
  testing_support::RecordingMessageBoxes boxes;
  paddock::CarList inactive = firstEntriesSelected(
      index.list(paddock::maskFor(paddock::CarState::Inactive)), movedCars(cars));
  paddock::ActivateSelected(index, inactive, boxes);
  index.reread();
  paddock::CarList active =
      sameCarsSelected(inactive, index.list(paddock::maskFor(paddock::CarState::Active)));
  paddock::DeactivateSelected(index, active, boxes);
  index.reread();
  bool forward = true;
  for (auto _ : state) {
    if (forward) {
      paddock::ActivateSelected(index, inactive, boxes);
    } else {
      paddock::DeactivateSelected(index, active, boxes);
    }
    index.reread();
    benchmark::DoNotOptimize(index.list(paddock::maskFor(paddock::CarState::Inactive)));
    benchmark::DoNotOptimize(index.list(paddock::maskFor(paddock::CarState::Active)));
    forward = !forward;
  }
  if (!forward) {
    paddock::DeactivateSelected(index, active, boxes);
  }
  if (!boxes.boxes().empty()) {
    state.SkipWithError("a rename was refused");
  }
}

void BM_Floor_Rename1000(benchmark::State& state) {
  const std::string& folder = carFolder(kBenchName, static_cast<int>(state.range(0)));
  const int moved = movedCars(static_cast<int>(state.range(0)));
  std::vector<std::string> from, to;
  for (int i = 1; static_cast<int>(from.size()) < moved; i += 2) {
    from.push_back(folder + "/" + carName(i, ".cat"));
    to.push_back(folder + "/" + carName(i, ".car"));
  }
  bool forward = true;
  for (auto _ : state) {
    for (int i = 0; i < moved; ++i) {
      rename(forward ? from[i].c_str() : to[i].c_str(), forward ? to[i].c_str() : from[i].c_str());
    }
    forward = !forward;
  }
  if (!forward) {
    for (int i = 0; i < moved; ++i) {
      rename(to[i].c_str(), from[i].c_str());
    }
  }
}

void sizes(benchmark::internal::Benchmark* bench) {
  bench->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ListBothStates)->Apply(sizes);
BENCHMARK(BM_ListOneState)->Apply(sizes);
BENCHMARK(BM_FindConflicts)->Apply(sizes);
BENCHMARK(BM_RereadKeptIndex)->Apply(sizes);
BENCHMARK(BM_FindConflictsKeptIndex)->Apply(sizes);
BENCHMARK(BM_Floor_ReaddirOnce)->Apply(sizes);
BENCHMARK(BM_Floor_ReaddirSorted)->Apply(sizes);
BENCHMARK(BM_ActivateOnKeptIndex)->Apply(sizes);
BENCHMARK(BM_Floor_Rename1000)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) {
  std::vector<bench_support::Ratio> ratios;
  for (const char* cars : {"1000", "10000", "100000"}) {
    auto named = [&](const char* bench) { return std::string(bench) + "/" + cars; };
    std::string at = std::string(" at ") + cars + " cars";
    ratios.push_back({named("BM_ListBothStates"), named("BM_Floor_ReaddirSorted"),
                      "fresh index, both lists / readdir sorted" + at});
    ratios.push_back({named("BM_ListBothStates"), named("BM_Floor_ReaddirOnce"),
                      "fresh index, both lists / readdir" + at});
    ratios.push_back({named("BM_RereadKeptIndex"), named("BM_Floor_ReaddirOnce"),
                      "kept index re-read, both lists / readdir" + at});
    ratios.push_back({named("BM_FindConflictsKeptIndex"), named("BM_Floor_ReaddirOnce"),
                      "kept index, conflicts / readdir" + at});
    ratios.push_back({named("BM_ActivateOnKeptIndex"), named("BM_Floor_Rename1000"),
                      "kept index, move and re-read / renames" + at});
  }
  int result = bench_support::runWithRatios(argc, argv, ratios);
  bench_support::removeMadeCarFolders();
  return result;
}
