#!/usr/bin/env bash
# Configures and builds one of the configurations of CMakePresets.json (dev, asan, bench, fuzz,
# mingw), in the build folder the preset names:
#   scripts/build.sh PRESET [cmake options...] [--target TARGET...]
# Without --target everything is built. Extra cmake options go to the configure step.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
preset=$1
shift
options=()
targets=()
while [ $# -gt 0 ]; do
  if [ "$1" = --target ]; then
    shift
    targets=("$@")
    break
  fi
  options+=("$1")
  shift
done
# The same sources are built in several configurations: ccache keeps what they share.
if command -v ccache >/dev/null; then
  options+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake --preset "$preset" "${options[@]}"
cmake --build --preset "$preset" -j "$(nproc)" ${targets[@]:+--target "${targets[@]}"}
