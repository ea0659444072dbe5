// The car reader over the whole of a 256 MiB car file, two ways: without any tag, so that the
// search for "FRAC" and the count of "!IGM" blocks both run over the whole file (the reading
// then fails with error 100, as it must); and with "!IGM" in every word, so that every word is
// a tag to count and "FRAC" is never found (the block is then found by counting again from a
// recorded tag). Each is measured beside its floor in the same run on the same file, with a warm
// page cache, in two ways that set like beside like:
// - in this process: the reader against a plain loop of read() calls over the file in the
//   reader's largest chunk size (128 KiB, as cat reads);
// - as whole processes: this program started again to read the figures and end, against
//   `cat file > /dev/null`; real time from start to end, processor time the kernel's account of
//   the child.
// The ratios, in real and in processor time, are printed at the end.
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
#include <string>
#include <vector>

#include "bench/child_process_time.h"
#include "bench/ratio_reporter.h"
#include "paddock/car_spec/car_spec_reader.h"
#include "platform/errors/program_error.h"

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

double catToDevNull(const std::string& path) {
  return bench_support::childProcessorSeconds({"cat", path});
}

const char* carName(const benchmark::State& state) {
  return state.range(0) == 0 ? kCarName : kDenseCarName;
}

// The reader on one file: the file without tags ends in the short-read error, as it must.
bool readFigures(const std::string& folder, const char* name) {
  try {
    benchmark::DoNotOptimize(paddock::ReadCarSpec(folder, name));
    return name != std::string(kCarName);
  } catch (const platform::ProgramError& error) {
    return name == std::string(kCarName) && error.number() == platform::kReadPastEnd;
  }
}

void BM_ReadCarSpec(benchmark::State& state) {
  catToDevNull(carFolder() + "/" + carName(state));  // warms the page cache
  for (auto _ : state) {
    if (!readFigures(carFolder(), carName(state))) {
      state.SkipWithError("the reader did not end as it must");
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kCarFileSize));
}

// The in-process floor: the file read from start to end in 128 KiB pieces.
void BM_Floor_ReadLoop(benchmark::State& state) {
  std::string path = carFolder() + "/" + carName(state);
  catToDevNull(path);
  std::vector<unsigned char> buffer(128 * 1024);
  for (auto _ : state) {
    int fd = open(path.c_str(), O_RDONLY);
    std::size_t total = 0;
    for (ssize_t got; (got = read(fd, buffer.data(), buffer.size())) > 0;) {
      total += static_cast<std::size_t>(got);
    }
    close(fd);
    if (total != kCarFileSize) {
      state.SkipWithError("short read");
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kCarFileSize));
}

const char kReaderRole[] = "--read-car";

// The reader as a process of its own: this program started again in its reader role.
void BM_ReadCarSpecProcess(benchmark::State& state) {
  catToDevNull(carFolder() + "/" + carName(state));
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  double cpuSeconds = 0;
  for (auto _ : state) {
    cpuSeconds +=
        bench_support::childProcessorSeconds({self, kReaderRole, carFolder(), carName(state)});
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kCarFileSize));
  state.counters["cpu_ms"] =
      benchmark::Counter(cpuSeconds * 1e3, benchmark::Counter::kAvgIterations);
}

// The process floor: cat, its processor time as the counter cpu_ms.
void BM_Floor_CatProcess(benchmark::State& state) {
  std::string path = carFolder() + "/" + carName(state);
  catToDevNull(path);
  double cpuSeconds = 0;
  for (auto _ : state) {
    cpuSeconds += catToDevNull(path);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kCarFileSize));
  state.counters["cpu_ms"] =
      benchmark::Counter(cpuSeconds * 1e3, benchmark::Counter::kAvgIterations);
}

// bench/run.sh interleaves the repetitions at random, so that each figure sees the machine its
// floor sees.
BENCHMARK(BM_ReadCarSpec)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_Floor_ReadLoop)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK(BM_ReadCarSpecProcess)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK(BM_Floor_CatProcess)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && argv[1] == std::string(kReaderRole)) {
    return readFigures(argv[2], argv[3]) ? 0 : 1;
  }
  std::vector<bench_support::Ratio> ratios;
  for (const char* arg : {"0", "1"}) {
    std::string file = arg[0] == '0' ? "without tags" : "a tag in every word";
    std::string a = std::string("/") + arg;
    ratios.push_back({"BM_ReadCarSpec" + a, "BM_Floor_ReadLoop" + a,
                      "in process, " + file + ": reader / read loop"});
    ratios.push_back({"BM_ReadCarSpecProcess" + a, "BM_Floor_CatProcess" + a,
                      "whole processes, " + file + ": reader / cat"});
  }
  return bench_support::runWithRatios(argc, argv, ratios);
}
