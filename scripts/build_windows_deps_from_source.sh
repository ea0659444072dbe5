#!/usr/bin/env bash
# Builds what the Windows build of Paddock and Gridfill links against, for 64-bit Windows with
# Debian 12's mingw-w64 (POSIX threads), from Debian's own source packages:
#   - libjpeg-turbo 2.1.5 (libjpeg-62.dll and its import library),
#   - Qt 6.4.2 base as DLLs: Core, Gui, Widgets, Test, the platform plugins "windows" and
#     "offscreen" and the "windowsvista" style,
#   - beside them the compiler's runtime DLLs that Qt and the programs load.
#
#   scripts/build_windows_deps_from_source.sh TARGET_FOLDER
#
# Leaves TARGET_FOLDER/prefix (bin/, lib/, plugins/, ...) and works in TARGET_FOLDER/work, which
# it removes at the end. Installs missing packages with apt-get (root or sudo). About an hour and
# a half on two cores; JOBS (default: the number of processors) and NICE (default 10) steer it.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: scripts/build_windows_deps_from_source.sh TARGET_FOLDER" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
target=$(realpath -m "$1")
prefix=$target/prefix
work=$target/work
jobs=${JOBS:-$(nproc)}
niceness=${NICE:-10}
triplet=x86_64-w64-mingw32

step() { echo "== Windows dependencies: $*"; }

install_tools() {
  step "packages"
  "$root/scripts/install_packages.sh" g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix \
    binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev cmake ninja-build nasm perl python3 \
    xz-utils dpkg-dev qt6-base-dev qt6-base-dev-tools
}

# The source packages come from the archives the machine already installs from: their binary
# entries, turned into source entries, in a list of our own, so that the system's apt
# configuration stays as it is.
fetch_sources() {
  step "Debian source packages"
  local apt_dir=$work/apt
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/sources.list.d"
  : >"$apt_dir/sources.list"
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list >"$apt_dir/sources.list"
  fi
  local list
  for list in /etc/apt/sources.list.d/*.sources; do
    [ -e "$list" ] || continue
    sed 's/^Types: deb$/Types: deb-src/' "$list" >"$apt_dir/sources.list.d/$(basename "$list")"
  done
  local apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d" -o "Dir::State::Lists=$apt_dir/lists")
  apt-get "${apt_options[@]}" update -qq
  mkdir -p "$work/src"
  (cd "$work/src" && apt-get "${apt_options[@]}" source --download-only libjpeg-turbo qt6-base)
  (cd "$work/src" && apt-get download libwine-dev)
}

unpack_sources() {
  step "unpacking and preparing the sources"
  cd "$work/src"
  rm -rf libjpeg-turbo-2.1.5 qtbase-everywhere-src-6.4.2 wine-dev
  tar -xzf libjpeg-turbo_2.1.5.orig.tar.gz
  # Qt's own copies of zlib, pcre2, freetype, harfbuzz and libpng stay in its src/3rdparty.
  tar -xJf qt6-base_6.4.2+dfsg.orig.tar.xz
  local qt=$work/src/qtbase-everywhere-src-6.4.2

  # Debian's tarball leaves out Qt's wintab headers (their licence allows no changes), which
  # the windows platform plugin includes for tablets. Wine's LGPL headers take their place,
  # unpacked from Debian's libwine-dev without installing it; Wine's own A/W name macros,
  # which its headers expect, are defined in front.
  dpkg-deb -x libwine-dev_*.deb wine-dev
  local wine_headers=wine-dev/usr/include/wine/wine/windows
  local wintab=$qt/src/3rdparty/wintab
  mkdir -p "$wintab"
  cp "$wine_headers/pktdef.h" "$wintab/"
  {
    echo '/* Wine'"'"'s wintab.h (LGPL 2.1 or later) in place of the one Debian leaves out. */'
    echo '#include <windows.h>'
    echo '#ifndef WINELIB_NAME_AW'
    echo '#ifdef UNICODE'
    echo '#define WINELIB_NAME_AW(name) name##W'
    echo '#else'
    echo '#define WINELIB_NAME_AW(name) name##A'
    echo '#endif'
    echo '#endif'
    echo '#ifndef DECL_WINELIB_TYPE_AW'
    echo '#define DECL_WINELIB_TYPE_AW(type) typedef WINELIB_NAME_AW(type) type;'
    echo '#endif'
    echo '#ifndef API'
    echo '#define API WINAPI'
    echo '#endif'
    cat "$wine_headers/wintab.h"
  } >"$wintab/wintab.h"

  # Qt 6.4.2 misses two guards when OpenGL and Direct2D are both off: the window code still
  # reaches for the dynamic OpenGL context, and the integration for the DirectWrite font
  # database, whose sources its build leaves out without Direct2D.
  sed -i 's/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(opengl) \&\& QT_CONFIG(dynamicgl)/' \
    "$qt/src/plugins/platforms/windows/qwindowswindow.cpp"
  sed -i 's/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/' \
    "$qt/src/plugins/platforms/windows/qwindowsintegration.cpp"
}

# The project's own toolchain file, pointed at the prefix being filled.
configure_for_windows() {
  nice -n "$niceness" cmake -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DPADDOCK_WINDOWS_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
}

build_libjpeg() {
  step "libjpeg-turbo"
  rm -rf "$work/build-jpeg"
  configure_for_windows -S "$work/src/libjpeg-turbo-2.1.5" -B "$work/build-jpeg" \
    -DENABLE_SHARED=ON -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF
  nice -n "$niceness" cmake --build "$work/build-jpeg" -j "$jobs"
  cmake --install "$work/build-jpeg"
}

build_qt() {
  step "Qt base (the longest step)"
  rm -rf "$work/build-qt"
  # Only what the programs and their tests use; the host tools (moc, rcc, uic) are Debian's
  # own Qt of the same version.
  local features=(opengl=OFF vulkan=OFF dbus=OFF icu=OFF sql=OFF network=OFF printsupport=OFF
    concurrent=OFF xml=OFF direct2d=OFF zstd=OFF glib=OFF testlib=ON gui=ON widgets=ON
    system_zlib=OFF system_pcre2=OFF system_doubleconversion=OFF freetype=ON
    system_freetype=OFF harfbuzz=ON system_harfbuzz=OFF system_png=OFF jpeg=ON system_jpeg=ON)
  local options=() feature
  for feature in "${features[@]}"; do
    options+=("-DFEATURE_$feature")
  done
  configure_for_windows -S "$work/src/qtbase-everywhere-src-6.4.2" -B "$work/build-qt" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DQT_BUILD_BENCHMARKS=OFF "${options[@]}" \
    -DJPEG_INCLUDE_DIR="$prefix/include" -DJPEG_LIBRARY_RELEASE="$prefix/lib/libjpeg.dll.a"
  nice -n "$niceness" cmake --build "$work/build-qt" -j "$jobs"
  cmake --install "$work/build-qt"
}

add_runtime() {
  step "the compiler's runtime DLLs"
  local dll
  for dll in libstdc++-6.dll libgcc_s_seh-1.dll; do
    cp "$("$triplet-g++-posix" -print-file-name="$dll")" "$prefix/bin/"
  done
  cp "/usr/$triplet/lib/libwinpthread-1.dll" "$prefix/bin/"
  local file
  for file in "$prefix"/bin/*.dll "$prefix"/bin/*.exe "$prefix"/plugins/*/*.dll; do
    "$triplet-strip" --strip-debug "$file"
  done
}

echo "Building Qt 6 and libjpeg-turbo for Windows into $prefix (about an hour and a half)."
install_tools
rm -rf "$prefix" "$work"
mkdir -p "$work"
fetch_sources
unpack_sources
build_libjpeg
build_qt
add_runtime
rm -rf "$work"
step "done: $prefix"
