#!/usr/bin/env bash
# Builds the benchmarks with optimisation and runs each one; every program measures its figures
# beside their floors in the same run, so the ratios hold on whatever machine runs them. The
# repetitions of the figures and their floors are interleaved at random, so that a busy spell of
# a shared machine falls on both alike; each program prints real and processor times and the
# ratios of its medians at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install_packages.sh
scripts/build.sh bench
for bench in car_folder_bench car_sets_bench car_spec_reader_bench jpeg_decode_bench \
  largest_set_bench paddock_move_bench paddock_click_bench paddock_trash_bench; do
  echo "== $bench"
  "build-bench/bench/$bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_enable_random_interleaving=true
done
# Start-up interleaves its kinds of start within every round itself.
echo "== paddock_startup_bench"
build-bench/bench/paddock_startup_bench
