#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (the fuzz preset) and runs each once over its seeds, so
# that the fuzzers can never stop compiling or passing unseen: the car reader over the sample
# game's cars, the picture decoder over its pictures and a scan bomb, the set reader over the set
# files in fuzz/seeds/, the pack reader over every small pack the pack tests make (zip, 7z, tar,
# nested, hostile and damaged ones). A few seconds once built. Longer runs: see docs/development.md,
# Builds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install_packages.sh clang libclang-rt-14-dev
targets=(car_set_file_fuzz car_spec_reader_fuzz jpeg_decoder_fuzz pack_reader_fuzz)
scripts/build.sh fuzz --target "${targets[@]}" make_sample_game
# The pack tests make the pack reader's seeds.
scripts/build.sh dev --target paddock_packs_tests >/dev/null

seeds=$(mktemp -d)
trap 'rm -rf "$seeds"' EXIT
build-fuzz/tools/make_sample_game "$seeds/game" >/dev/null
mkdir "$seeds/car_spec_reader_fuzz" "$seeds/jpeg_decoder_fuzz" "$seeds/pack_reader_fuzz"
PADDOCK_PACK_SEEDS="$seeds/pack_reader_fuzz" build/tests/paddock_packs_tests >/dev/null
cp -r fuzz/seeds/car_set_file "$seeds/car_set_file_fuzz"
find "$seeds/game" -iname '*.ca[rt]' -exec cp {} "$seeds/car_spec_reader_fuzz/" \;
find "$seeds/game" -iname '*.jpg' -exec cp {} "$seeds/jpeg_decoder_fuzz/" \;
build-fuzz/tools/make_sample_game --scan-bomb "$seeds/jpeg_decoder_fuzz/scan-bomb.jpg"

for target in "${targets[@]}"; do
  echo "== $target over $(find "$seeds/$target" -type f | wc -l) seeds"
  # -runs=0: every seed once, nothing new; an input slower than the timeout fails as a crash does.
  "build-fuzz/fuzz/$target" -runs=0 -timeout=10 "$seeds/$target" 2>"$seeds/$target.log" ||
    { cat "$seeds/$target.log"; exit 1; }
  tail -1 "$seeds/$target.log"
done
