// What the benches of packs share: `bsdtar -xf` of the same archive as their floor, each
// repetition starting with the disk written back, and one run a repetition.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/child_process_time.h"

namespace bench_support {

// bsdtar leaves its files to the kernel's write-back, which starts up to half a minute later,
// inside whatever runs then: each repetition starts with the disk written back, so that it meets
// no write-back left over from the one before.
inline void startClean() {
  ::sync();
}

// bsdtar -xf of pack into the folder into, which emptyInto empties (or makes) before each
// repetition, outside the timing; the kernel's account of bsdtar's processor time is the
// counter cpu_ms.
inline void timeBsdtarExtract(benchmark::State& state, const std::string& pack,
                              const std::filesystem::path& into,
                              const std::function<void()>& emptyInto) {
  double cpuSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    emptyInto();
    std::filesystem::create_directories(into);
    startClean();
    state.ResumeTiming();
    cpuSeconds += childProcessorSeconds({"bsdtar", "-xf", pack, "-C", into.string()});
  }
  state.counters["cpu_ms"] = cpuSeconds * 1000 / static_cast<double>(state.iterations());
}

inline double largest(const std::vector<double>& values) {
  return *std::max_element(values.begin(), values.end());
}

// One run a repetition, ours and bsdtar's repetitions interleaved at random: a busy spell of this
// shared machine, which can last seconds, falls on both alike. Medians, with the largest beside
// them (for peak memory).
inline void oneRunARepetition(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->Iterations(1)->ReportAggregatesOnly(true);
  b->ComputeStatistics("max", largest);
}

}  // namespace bench_support
