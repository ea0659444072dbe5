#!/usr/bin/env bash
# Checks the Windows release zip as a player would use it:
#   scripts/check_windows_zip.sh ZIP MAKE_SAMPLE_GAME.EXE DLL_FOLDER
# - it holds the two programs, nosuch.jpg, the readme, the windows platform and style plugins,
#   libarchive's licence files, and exactly the DLLs that these load (found by reading their
#   import tables): every DLL they name is in the zip or part of Windows, and every DLL in the zip
#   is named by one of them;
# - unpacked into a fresh sample game folder (drawn by the Windows make_sample_game under Wine,
#   with its DLLs from DLL_FOLDER), Paddock and Gridfill start there under Wine and show their
#   windows, with nothing but the zip's files beside them.
# Uses the caller's WINEPREFIX.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
zip=$(realpath "$1")
make_sample_game=$(realpath "$2")
dll_folder=$(realpath "$3")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "== release zip $(basename "$zip"): $(stat -c %s "$zip") bytes"
unzip -Z1 "$zip" | sort | sed 's/^/   /'

# --- what it holds ---
mkdir "$work/unpacked"
unzip -q "$zip" -d "$work/unpacked"
cd "$work/unpacked"
failed=false
expected_files="gridfill.exe
licences/libarchive/COPYING
licences/libarchive/bzip2-LICENSE
licences/libarchive/xz-COPYING
licences/libarchive/zlib-copyright
nosuch.jpg
paddock-gridfill-readme.txt
paddock.exe
platforms/qwindows.dll
styles/qwindowsvistastyle.dll"
other_files=$(find . -type f | sed 's|^\./||' | grep -v '^[^/]*\.dll$' | LC_ALL=C sort)
if [ "$other_files" != "$expected_files" ]; then
  echo "The zip holds, apart from its DLLs:" >&2
  echo "$other_files" >&2
  echo "instead of:" >&2
  echo "$expected_files" >&2
  failed=true
fi

lower() { tr '[:upper:]' '[:lower:]'; }
imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p' | lower; }
system_dlls=$(find "$WINEPREFIX/drive_c/windows/system32" -maxdepth 1 -printf '%f\n' | lower)
zip_dlls=$(find . -maxdepth 1 -name '*.dll' -printf '%f\n' | lower | sort)
named=""
for binary in ./*.exe ./*.dll platforms/*.dll styles/*.dll; do
  for dll in $(imports "$binary"); do
    named+="$dll"$'\n'
    # api-ms-win-* and ext-ms-* name API sets, which Windows maps onto its own DLLs.
    if ! grep -qxF "$dll" <<<"$zip_dlls" && ! grep -qxF "$dll" <<<"$system_dlls" &&
      [[ $dll != api-ms-win-* && $dll != ext-ms-* ]]; then
      echo "$binary needs $dll, which is neither in the zip nor part of Windows." >&2
      failed=true
    fi
  done
done
for dll in $zip_dlls; do
  if ! grep -qxF "$dll" <<<"$named"; then
    echo "The zip holds $dll, which nothing in it loads." >&2
    failed=true
  fi
done
if $failed; then
  exit 1
fi
echo "   every DLL it needs is there, and nothing else."

# --- a player's game folder ---
cp "$root/paddock/resources/nosuch.jpg" "$work/placeholder.jpg"
(cd "$work" && "$root/cmake/wine_run.sh" "$dll_folder" "$make_sample_game" game placeholder.jpg \
  >/dev/null)
unzip -o -q "$zip" -d "$work/game"
"$root/scripts/show_window_under_wine.sh" "$work/game" paddock.exe Paddock
"$root/scripts/show_window_under_wine.sh" "$work/game" gridfill.exe Gridfill
