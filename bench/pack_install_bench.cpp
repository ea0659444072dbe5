// Installing a downloaded pack of 1,000 cars with pictures (about 300 KB a car) from a zip and
// from a 7z into a car folder of 100,000 cars, beside bsdtar -xf of the same archive into an
// empty folder, in the same run. Processor time: ours is this process's (the benchmark's CPU
// column: the look at the folder, the review's read, the writing, the syncs), bsdtar's the kernel's
// account of the child (wait4). Neither counts the write-back the kernel's own threads do: all of
// bsdtar's, and that of our one syncfs per hundred cars on Linux. Peak memory: how far the
// process's peak resident set rises above what it held before the install (Linux's clear_refs
// resets the peak), whatever the pack's size; the largest of any repetition.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/bsdtar_floor.h"
#include "bench/child_process_time.h"
#include "bench/ratio_reporter.h"
#include "paddock/packs/pack_install.h"
#include "paddock/packs/pack_plan.h"
#include "platform/index/folder_index.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPackCars = 1000;
constexpr std::size_t kCarBytes = 240 * 1024;     // a car file: half patterned, half random
constexpr std::size_t kPictureBytes = 60 * 1024;  // a JPEG: random, as packed pictures are
constexpr int kFolderCars = 100'000;
const char* const kFormats[] = {"zip", "7z"};

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The work folder: the car folder of 100,000 cars, and the pack in both formats.
const fs::path& work() {
  // Never destroyed: the removal at exit is registered while the folder is made, so it runs
  // after the folder's own destructor would have, and would find its path gone.
  static const fs::path& folder = *new fs::path([] {
    fs::path made = fs::temp_directory_path() / ("pack_install_bench_" + std::to_string(getpid()));
    fs::create_directories(made / "cars");
    for (int i = 0; i < kFolderCars; ++i) {
      writeFile(made / "cars" / ("Car" + std::to_string(i) + (i % 2 ? ".car" : ".cat")), "");
    }
    fs::path staging = made / "staging" / "Pack";
    fs::create_directories(staging);
    std::mt19937_64 random(21);
    for (int i = 0; i < kPackCars; ++i) {
      std::string car(kCarBytes, '\0');
      for (std::size_t at = 0; at < car.size(); ++at) {
        car[at] = at < car.size() / 2 ? static_cast<char>(at % 251) : static_cast<char>(random());
      }
      std::string picture(kPictureBytes, '\0');
      for (char& byte : picture) {
        byte = static_cast<char>(random());
      }
      // A JPEG begins with its start-of-image marker: a picture without one is not installed.
      picture[0] = '\xFF';
      picture[1] = '\xD8';
      writeFile(staging / ("Pack" + std::to_string(i) + ".car"), car);
      writeFile(staging / ("Pack" + std::to_string(i) + ".jpg"), picture);
    }
    bench_support::childProcessorSeconds({"bsdtar", "-a", "-cf", (made / "pack.zip").string(), "-C",
                                          (made / "staging").string(), "Pack"});
    bench_support::childProcessorSeconds({"bsdtar", "-a", "-cf", (made / "pack.7z").string(), "-C",
                                          (made / "staging").string(), "Pack"});
    fs::remove_all(made / "staging");
    std::atexit([] { fs::remove_all(work()); });
    return made;
  }());
  return folder;
}

void removeInstalled() {
  for (int i = 0; i < kPackCars; ++i) {
    for (const char* extension : {".cat", ".jpg"}) {
      fs::remove(work() / "cars" / ("Pack" + std::to_string(i) + extension));
    }
  }
}

long statusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) {
      return std::stol(line.substr(std::string(field).size()));
    }
  }
  return 0;
}

void resetPeakMemory() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

// As the window does with a drop: its index of the car folder, which it holds from its start and
// keeps in step with the folder, is read again only when the folder changed since.
void BM_InstallPack(benchmark::State& state) {
  std::string pack = (work() / ("pack." + std::string(kFormats[state.range(0)]))).string();
  platform::FolderIndex index((work() / "cars").string());
  double peakAddedMiB = 0;
  for (auto _ : state) {
    state.PauseTiming();
    removeInstalled();
    index.reread();
    bench_support::startClean();
    resetPeakMemory();
    long before = statusKiB("VmRSS:");
    state.ResumeTiming();
    index.rereadIfChanged();
    paddock::packs::PackPlan plan =
        paddock::packs::planDrop({pack}, index, paddock::CarState::Inactive);
    paddock::packs::InstallReport report =
        paddock::packs::installPlan(plan, paddock::packs::ConflictChoice::Skip, {pack}, index);
    state.PauseTiming();
    if (report.installed.size() != kPackCars) {
      state.SkipWithError("the pack did not install whole");
    }
    peakAddedMiB = std::max(peakAddedMiB, (statusKiB("VmHWM:") - before) / 1024.0);
    state.ResumeTiming();
  }
  state.counters["peak_added_MiB"] = peakAddedMiB;
}

void BM_Floor_Bsdtar(benchmark::State& state) {
  fs::path into = work() / "bsdtar";
  bench_support::timeBsdtarExtract(
      state, (work() / ("pack." + std::string(kFormats[state.range(0)]))).string(), into,
      [&] { fs::remove_all(into); });
}

// The zip's repetitions are many, as its installs are short; the 7z's take seconds each.
BENCHMARK(BM_InstallPack)->Apply(bench_support::oneRunARepetition)->Arg(0)->Repetitions(15);
BENCHMARK(BM_InstallPack)->Apply(bench_support::oneRunARepetition)->Arg(1)->Repetitions(3);
BENCHMARK(BM_Floor_Bsdtar)->Apply(bench_support::oneRunARepetition)->Arg(0)->Repetitions(15);
BENCHMARK(BM_Floor_Bsdtar)->Apply(bench_support::oneRunARepetition)->Arg(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> arguments(argv, argv + argc);
  std::string interleaved = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleaved.data());
  return bench_support::runWithRatios(
      static_cast<int>(arguments.size()), arguments.data(),
      {{"BM_InstallPack/0", "BM_Floor_Bsdtar/0", "install 1,000 cars from a zip / bsdtar -xf"},
       {"BM_InstallPack/1", "BM_Floor_Bsdtar/1", "install 1,000 cars from a 7z / bsdtar -xf"}});
}
