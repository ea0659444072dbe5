#!/usr/bin/env bash
# Configures and builds the Windows configuration (the mingw preset: 64-bit, mingw-w64, Release,
# in build-mingw) against the Windows Qt prefix that scripts/windows_deps_folder.sh provides:
#   scripts/cross_build_windows.sh [cmake options...] [--target TARGET...]
# Without --target everything is built: both programs, the tools and every test suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install_packages.sh mingw-w64 wine wine64 googletest qt6-base-dev-tools ninja-build

prefix=$(scripts/windows_deps_folder.sh)
echo "== Windows Qt and libjpeg: $prefix"
scripts/build.sh mingw -DPADDOCK_WINDOWS_PREFIX="$prefix" "$@"
