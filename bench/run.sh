#!/usr/bin/env bash
# Builds the benchmarks with optimisation and runs each one; every program measures its figures
# beside their floors in the same run, so the ratios hold on whatever machine runs them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install_packages.sh
scripts/build.sh bench
for bench in car_folder_bench car_sets_bench car_spec_reader_bench jpeg_decode_bench \
  paddock_startup_bench; do
  echo "== $bench"
  "build-bench/bench/$bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
done
