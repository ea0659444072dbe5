#!/usr/bin/env bash
# Installs what is missing, checks the formatting and that every script, preset and build folder
# the documents name exists, builds with warnings as errors, runs each fuzzer over its seeds once,
# and runs every test three times: in the dev build, in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer that halts on the first error, and in the Windows build under Wine
# (scripts/test_windows_under_wine.sh), which also checks the Windows release zip. Each build is
# a preset of CMakePresets.json, as people build them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install_packages.sh clang-format
jobs=$(nproc)

echo "== formatting (.clang-format)"
scripts/check_format.sh

echo "== the commands and links of README.md and docs/*.md"
scripts/check_readme.sh

echo "== dev build"
scripts/build.sh dev
ctest --preset dev -j "$jobs"
scripts/test_package.sh build

echo "== fuzzers (clang), each over its seeds once"
scripts/run_fuzzers.sh

echo "== AddressSanitizer and UndefinedBehaviorSanitizer build"
scripts/build.sh asan
ctest --preset asan -j "$jobs"

echo "== Windows build, every test under Wine, the release zip"
# The Windows Qt comes from PADDOCK_WINDOWS_DEPS, or is built once into a cache folder.
windows_start=$SECONDS
scripts/test_windows_under_wine.sh
echo "== Windows part: $(((SECONDS - windows_start) / 60)) min $(((SECONDS - windows_start) % 60)) s"
