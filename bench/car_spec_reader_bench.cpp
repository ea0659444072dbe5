// The car reader over the whole of a 256 MiB car file, two ways: without any tag, so that the
// search for "FRAC" and the count of "!IGM" blocks both run over the whole file (the reading
// then fails with error 100, as it must); and with "!IGM" in every word, so that every word is
// a tag to count and "FRAC" is never found (the block is then found by counting again from a
// recorded tag). Their floor, measured in the same run on the same files with a warm page
// cache: `cat file > /dev/null`. The ratios are printed at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "paddock/car_spec/car_spec_reader.h"
#include "platform/file_error.h"

extern char** environ;

namespace {

constexpr std::size_t kCarFileSize = std::size_t{256} << 20;
constexpr const char* kCarName = "big.car";
constexpr const char* kDenseCarName = "dense.car";

// Random bytes in which no 4 bytes at a multiple of 4 spell a tag.
void fillWithoutTags(std::vector<unsigned char>& piece, std::uint64_t& state) {
  for (std::size_t i = 0; i < piece.size(); i += 8) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    std::memcpy(piece.data() + i, &state, 8);
  }
  for (std::size_t i = 0; i < piece.size(); i += 4) {
    if (std::memcmp(piece.data() + i, "!IGM", 4) == 0 ||
        std::memcmp(piece.data() + i, "FRAC", 4) == 0) {
      piece[i] = 0;
    }
  }
}

// The folder holding the car file, made once and removed at exit.
const std::string& carFolder() {
  static const std::string& folder = *[] {
    auto* path = new std::string(
        (std::filesystem::temp_directory_path() / ("paddock-bench-car-" + std::to_string(getpid())))
            .string());
    std::filesystem::create_directories(*path);
    std::FILE* file = std::fopen((*path + "/" + kCarName).c_str(), "wb");
    std::vector<unsigned char> piece(1 << 20);
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    for (std::size_t written = 0; written < kCarFileSize; written += piece.size()) {
      fillWithoutTags(piece, state);
      std::fwrite(piece.data(), 1, piece.size(), file);
    }
    std::fclose(file);
    file = std::fopen((*path + "/" + kDenseCarName).c_str(), "wb");
    for (std::size_t i = 0; i < piece.size(); i += 4) {
      std::memcpy(piece.data() + i, "!IGM", 4);
    }
    for (std::size_t written = 0; written < kCarFileSize; written += piece.size()) {
      std::fwrite(piece.data(), 1, piece.size(), file);
    }
    std::fclose(file);
    std::atexit([] { std::filesystem::remove_all(carFolder()); });
    return path;
  }();
  return folder;
}

// Runs cat and gives the processor time it used, in seconds.
double catToDevNull(const std::string& path) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>("cat"), const_cast<char*>(path.c_str()), nullptr};
  pid_t pid = 0;
  int status = 0;
  rusage usage{};
  if (posix_spawnp(&pid, "cat", &actions, nullptr, argv, environ) != 0 ||
      wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::abort();
  }
  posix_spawn_file_actions_destroy(&actions);
  auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_ReadCarSpecWithoutTags(benchmark::State& state) {
  catToDevNull(carFolder() + "/" + kCarName);  // warms the page cache
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(paddock::ReadCarSpec(carFolder(), kCarName));
      state.SkipWithError("a car file without tags was read");
    } catch (const platform::FileError& error) {
      if (error.number() != platform::kReadPastEnd) {
        state.SkipWithError(error.what());
      }
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kCarFileSize));
}

// The real time of cat as a whole, and the processor time it used as the counter cpu_ms: on a
// busy machine the processor times compare more steadily than the real ones.
void BM_Floor_CatToDevNull(benchmark::State& state) {
  catToDevNull(carFolder() + "/" + kCarName);
  double cpuSeconds = 0;
  for (auto _ : state) {
    cpuSeconds += catToDevNull(carFolder() + "/" + kCarName);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kCarFileSize));
  state.counters["cpu_ms"] =
      benchmark::Counter(cpuSeconds * 1e3, benchmark::Counter::kAvgIterations);
}

void BM_ReadCarSpecDenseTags(benchmark::State& state) {
  catToDevNull(carFolder() + "/" + kDenseCarName);
  for (auto _ : state) {
    benchmark::DoNotOptimize(paddock::ReadCarSpec(carFolder(), kDenseCarName));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kCarFileSize));
}

void BM_Floor_CatDenseToDevNull(benchmark::State& state) {
  catToDevNull(carFolder() + "/" + kDenseCarName);
  double cpuSeconds = 0;
  for (auto _ : state) {
    cpuSeconds += catToDevNull(carFolder() + "/" + kDenseCarName);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kCarFileSize));
  state.counters["cpu_ms"] =
      benchmark::Counter(cpuSeconds * 1e3, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_ReadCarSpecWithoutTags)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_Floor_CatToDevNull)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_ReadCarSpecDenseTags)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_Floor_CatDenseToDevNull)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// The console report, followed by the reader's time over its floor's, in real time and in
// processor time.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // With repetitions the median stands for the runs; the other aggregates are no times.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") {
        continue;
      }
      const std::string name = run.run_name.function_name;
      realMs_[name] = run.GetAdjustedRealTime();
      cpuMs_[name] = run.GetAdjustedCPUTime();
      if (const auto counter = run.counters.find("cpu_ms"); counter != run.counters.end()) {
        cpuMs_[name] = counter->second.value;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    printRatio("BM_ReadCarSpecWithoutTags", "BM_Floor_CatToDevNull", "without tags");
    printRatio("BM_ReadCarSpecDenseTags", "BM_Floor_CatDenseToDevNull", "with a tag in every word");
  }

 private:
  void printRatio(const std::string& reader, const std::string& floor, const char* file) {
    if (realMs_.count(reader) != 0 && realMs_.count(floor) != 0) {
      std::printf("ReadCarSpec / cat, 256 MiB car file %s: real time %.2f, processor time %.2f\n",
                  file, realMs_[reader] / realMs_[floor], cpuMs_[reader] / cpuMs_[floor]);
    }
  }

  std::map<std::string, double> realMs_;
  std::map<std::string, double> cpuMs_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
