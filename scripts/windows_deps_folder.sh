#!/usr/bin/env bash
# Prints the folder of the Windows Qt and libjpeg prefix (bin/, lib/, plugins/) that the Windows
# build links against, making it ready first:
#   - PADDOCK_WINDOWS_DEPS names a tarball (such as qt6-mingw64-6.4.2.tar.xz, holding prefix/):
#     it is unpacked once into the cache folder, and again only when the tarball changes;
#   - PADDOCK_WINDOWS_DEPS names a folder: that prefix itself, or a folder holding prefix/;
#   - without PADDOCK_WINDOWS_DEPS the prefix is built from Debian's sources by
#     scripts/build_windows_deps_from_source.sh into the cache folder, once.
# The cache folder is ${XDG_CACHE_HOME:-$HOME/.cache}/paddock-windows-deps, outside the checkout.
# Everything but the prefix's path goes to standard error.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/paddock-windows-deps

is_prefix() { [ -d "$1/lib/cmake/Qt6" ] && [ -d "$1/plugins/platforms" ]; }

from_folder() {
  local folder=$1
  if is_prefix "$folder/prefix"; then
    echo "$folder/prefix"
  elif is_prefix "$folder"; then
    echo "$folder"
  else
    echo "PADDOCK_WINDOWS_DEPS=$folder holds no Windows Qt prefix (lib/cmake/Qt6, plugins/)." >&2
    exit 1
  fi
}

from_tarball() {
  local tarball=$1
  local sum
  sum=$(sha256sum "$tarball" | cut -c1-16)
  local folder
  folder=$cache/$(basename "$tarball" | sed 's/\.tar\.[a-z0-9]*$//')-$sum
  if ! is_prefix "$folder/prefix"; then
    echo "Unpacking $tarball into $folder" >&2
    rm -rf "$folder" "$folder.partial"
    mkdir -p "$folder.partial"
    tar -C "$folder.partial" -xf "$tarball"
    mv "$folder.partial" "$folder"
  fi
  from_folder "$folder"
}

built_here() {
  local folder=$cache/built
  if ! is_prefix "$folder/prefix"; then
    echo "PADDOCK_WINDOWS_DEPS is not set: building Qt 6 and libjpeg-turbo for Windows from" \
      "Debian's sources into $folder (about an hour and a half on two cores; once)." >&2
    "$root/scripts/build_windows_deps_from_source.sh" "$folder" >&2
  fi
  from_folder "$folder"
}

deps=${PADDOCK_WINDOWS_DEPS:-}
if [ -z "$deps" ]; then
  built_here
elif [ -d "$deps" ]; then
  from_folder "$(realpath "$deps")"
elif [ -f "$deps" ]; then
  from_tarball "$(realpath "$deps")"
else
  echo "PADDOCK_WINDOWS_DEPS=$deps is neither a folder nor a tarball." >&2
  exit 1
fi
