#!/usr/bin/env bash
# Checks that the commands every document (README.md and docs/*.md) shows can be run as written,
# and that what it links to is there:
# - every script they name (scripts/*.sh, bench/*.sh, cmake/*.sh) exists, and those in scripts/
#   and bench/ can be executed;
# - every preset they build, configure or test with (scripts/build.sh PRESET, --preset PRESET)
#   is a configure preset of CMakePresets.json;
# - every build folder they name (the README's preset table, a "cd" into a folder, the folder
#   given to scripts/test_package.sh) is the folder of a preset, as the preset names it;
# - every file a document links to or shows ([text](path), ![picture](path)) exists.
#   scripts/check_readme.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
documents=(README.md docs/*.md)
failed=false
fail() {
  echo "  $1" >&2
  failed=true
}

# The configure presets with the folder each builds in: "name folder" a line. Each preset names
# itself before its folder; the hidden ones have no folder.
preset_folders=$(sed -n '/"configurePresets"/,/"buildPresets"/p' CMakePresets.json |
  sed -n -e 's/.*"name": *"\([^"]*\)".*/\1/p' \
    -e 's/.*"binaryDir": *"${sourceDir}\/\([^"]*\)".*/folder \1/p' |
  awk '$1 == "folder" { print name, $2; next } { name = $1 }')
is_preset() { awk -v want="$1" '$1 == want { found = 1 } END { exit !found }' <<<"$preset_folders"; }
is_preset_folder() {
  awk -v want="${1%/}" '$2 == want { found = 1 } END { exit !found }' <<<"$preset_folders"
}

# Words in code (between backticks, or in fenced blocks) of the documents.
code_of() {
  awk '/^```/ { fenced = !fenced; next } fenced { print; next } { print }' "$1" |
    grep -o '`[^`]*`\|^[^`]*$' | tr -d '`'
}

for document in "${documents[@]}"; do
  code=$(code_of "$document")
  for script in $(grep -o '\b\(scripts\|bench\|cmake\)/[A-Za-z0-9_]*\.sh' <<<"$code" | sort -u); do
    if [ ! -f "$script" ]; then
      fail "$document names $script, which does not exist"
    elif [[ $script != cmake/* && ! -x $script ]]; then
      fail "$document names $script, which cannot be executed"
    fi
  done
  for preset in $(sed -n -e 's/.*scripts\/build\.sh \([a-z][a-z0-9-]*\).*/\1/p' \
    -e 's/.*--preset[ =]\([a-z][a-z0-9-]*\).*/\1/p' <<<"$code" | sort -u); do
    is_preset "$preset" || fail "$document builds with the preset $preset, which CMakePresets.json lacks"
  done
  for folder in $(sed -n -e 's/.*(cd \([A-Za-z0-9_./-]*\) &&.*/\1/p' \
    -e 's/.*scripts\/test_package\.sh \([A-Za-z0-9_./-]*\).*/\1/p' <<<"$code" | sort -u); do
    is_preset_folder "$folder" || fail "$document uses the folder $folder, which no preset builds in"
  done
done
for document in "${documents[@]}"; do
  # A table of presets: "| `dev` | `build/` | ...".
  while read -r preset folder; do
    awk -v p="$preset" -v f="${folder%/}" '$1 == p && $2 == f { found = 1 } END { exit !found }' \
      <<<"$preset_folders" || fail "$document says the preset $preset builds in $folder; it does not"
  done < <(sed -n 's/^| `\([a-z-]*\)` | `\([A-Za-z0-9_./-]*\)` |.*/\1 \2/p' "$document")
  # Links and pictures, relative to the document's own folder; web addresses and anchors aside.
  while read -r target; do
    target=${target%%#*}
    [ -n "$target" ] || continue
    [ -e "$(dirname "$document")/$target" ] || fail "$document links to $target, which does not exist"
  done < <(grep -o '](\([^)]*\))' "$document" | sed 's/^](\(.*\))$/\1/' | grep -v '^[a-z]*:')
done

if $failed; then
  echo "The documents show commands that cannot run as written, or link to what is not there (above)." >&2
  exit 1
fi
echo "Every script, preset, build folder and linked file the documents name exists"
