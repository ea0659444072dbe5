// The console report of a benchmark program, followed by each figure over its floor, in real
// time and in processor time. A figure's processor time is the benchmark's CPU column, or its
// counter cpu_ms where it has one (the processor time of a child process, which the CPU column
// does not count).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench_support {

struct Ratio {
  std::string figure;  // a run's name without /real_time, e.g. "BM_DecodeShown/1"
  std::string floor;
  std::string label;
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::vector<Ratio> ratios)
      : ConsoleReporter(OO_Tabular), ratios_(std::move(ratios)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // With repetitions the median stands for the runs; the other aggregates are no times.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") {
        continue;
      }
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) {
        name += "/" + run.run_name.args;
      }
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
    std::printf("\n%-58s %21s %21s\n", "figure / floor (medians, ms)", "real time",
                "processor time");
    for (const Ratio& ratio : ratios_) {
      if (realMs_.count(ratio.figure) == 0 || realMs_.count(ratio.floor) == 0) {
        continue;
      }
      std::printf("%-58s %6.2f/%6.2f = %5.2f %6.2f/%6.2f = %5.2f\n", ratio.label.c_str(),
                  realMs_[ratio.figure], realMs_[ratio.floor],
                  realMs_[ratio.figure] / realMs_[ratio.floor], cpuMs_[ratio.figure],
                  cpuMs_[ratio.floor], cpuMs_[ratio.figure] / cpuMs_[ratio.floor]);
    }
  }

 private:
  std::vector<Ratio> ratios_;
  std::map<std::string, double> realMs_;
  std::map<std::string, double> cpuMs_;
};

// Runs the benchmarks named on the command line with the ratio report.
inline int runWithRatios(int argc, char** argv, std::vector<Ratio> ratios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  RatioReporter reporter(std::move(ratios));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench_support
