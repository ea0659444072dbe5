#!/usr/bin/env bash
# Configures and builds the Windows configuration (64-bit, mingw-w64, Release) against the
# Windows Qt prefix that scripts/windows_deps.sh provides:
#   scripts/windows_build.sh BUILD_DIR [--target TARGET...]
# Without --target everything is built: both programs, the tools and every test suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install_packages.sh mingw-w64 wine wine64 googletest qt6-base-dev-tools ninja-build

build=$1
shift
targets=()
if [ "${1:-}" = --target ]; then
  shift
  targets=("$@")
fi

prefix=$(scripts/windows_deps.sh)
echo "== Windows Qt and libjpeg: $prefix"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DPADDOCK_WINDOWS_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DPADDOCK_BENCH=OFF \
  -DPADDOCK_GTEST_SOURCE_DIR=/usr/src/googletest "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)" ${targets[@]:+--target "${targets[@]}"}
