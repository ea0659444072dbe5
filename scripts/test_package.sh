#!/usr/bin/env bash
# Builds the Debian package from a configured Linux build folder and checks it as a player's
# system would take it:
#   scripts/test_package.sh BUILD_DIR
# - the launchers pass desktop-file-validate and the metainfo appstreamcli validate, as the
#   package holds them;
# - the package holds the programs in /usr/bin, their icons at every size, and the placeholder
#   picture in /usr/share only, and depends on Qt 6, libjpeg, libarchive and the Liberation fonts;
# - installed with apt-get, the installed paddock and gridfill answer --version; the package is
#   removed again afterwards, also when a check fails.
# Run as root (or through sudo).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "$1")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
# Another install on the machine may hold dpkg's lock for a while.
apt_get=("${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)

work=$(mktemp -d)
installed=false
finish() {
  if $installed; then
    "${apt_get[@]}" remove -y -qq paddock-gridfill >/dev/null || true
  fi
  rm -rf "$work"
}
trap finish EXIT

echo "== Debian package"
cmake --build "$build" --target paddock gridfill theme_icons
rm -f "$build"/paddock-gridfill_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls "$build"/paddock-gridfill_*.deb)
echo "   $(basename "$package"): $(stat -c %s "$package") bytes"

failed=false
fail() {
  echo "$*" >&2
  failed=true
}

# --- what it holds ---
dpkg-deb -x "$package" "$work/root"
contents=$(cd "$work/root" && find . -type f | sed 's|^\.||' | sort)
expected="/usr/bin/gridfill
/usr/bin/paddock
/usr/share/applications/io.github.paddock_gridfill.gridfill.desktop
/usr/share/applications/io.github.paddock_gridfill.paddock.desktop
/usr/share/metainfo/io.github.paddock_gridfill.gridfill.metainfo.xml
/usr/share/metainfo/io.github.paddock_gridfill.paddock.metainfo.xml
/usr/share/paddock-gridfill/nosuch.jpg"
for size in 16 32 48 64 128 256; do
  for program in gridfill paddock; do
    expected+=$'\n'"/usr/share/icons/hicolor/${size}x${size}/apps/io.github.paddock_gridfill.$program.png"
  done
done
expected=$(sort <<<"$expected")
if [ "$contents" != "$expected" ]; then
  fail "The package holds:"$'\n'"$contents"$'\n'"instead of:"$'\n'"$expected"
fi
for size in 16 32 48 64 128 256; do
  for program in gridfill paddock; do
    icon="$work/root/usr/share/icons/hicolor/${size}x${size}/apps/io.github.paddock_gridfill.$program.png"
    if ! file "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA"; then
      fail "$(basename "$icon") at $size: $(file -b "$icon")"
    fi
  done
done

depends=$(dpkg-deb -f "$package" Depends)
echo "   Depends: $depends"
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo libarchive13 fonts-liberation2; do
  if ! grep -Eq "(^|, )$needed( |,|$)" <<<"$depends"; then
    fail "The package does not depend on $needed."
  fi
done

echo "== launchers and metainfo"
for desktop in "$work"/root/usr/share/applications/*.desktop; do
  desktop-file-validate "$desktop" || fail "$(basename "$desktop") is not valid."
done
# Pedantic remarks count too: the files are short enough to have none.
appstreamcli validate --no-net --strict --pedantic "$work"/root/usr/share/metainfo/*.metainfo.xml ||
  fail "The metainfo is not valid."
paddock_launcher=$work/root/usr/share/applications/io.github.paddock_gridfill.paddock.desktop
if ! grep -qx 'Exec=paddock %F' "$paddock_launcher"; then
  fail "Paddock's launcher does not pass the files or the game folder it is given."
fi
if ! grep -q '^MimeType=.*application/zip;.*application/x-7z-compressed;' "$paddock_launcher"; then
  fail "Paddock's launcher does not declare the car packs it opens."
fi

echo "== installed"
if dpkg-query -W -f='${Status}' paddock-gridfill 2>/dev/null | grep -q "install ok installed"; then
  fail "paddock-gridfill was installed before this test; it is left as it was."
  exit 1
fi
installed=true
"${apt_get[@]}" install -y -qq --no-install-recommends "$package" >/dev/null
for program in paddock gridfill; do
  title="${program^}"
  # No display: the answer comes before any window system is needed.
  answer=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "/usr/bin/$program" --version)
  echo "   $program --version: $answer"
  if [ "$answer" != "$title $version" ]; then
    fail "/usr/bin/$program --version answered \"$answer\" instead of \"$title $version\"."
  fi
done

"${apt_get[@]}" remove -y -qq paddock-gridfill >/dev/null
installed=false
if [ -e /usr/bin/paddock ] || [ -e /usr/bin/gridfill ]; then
  fail "The programs are still in /usr/bin after the package was removed."
fi

if $failed; then
  exit 1
fi
echo "== package checked"
