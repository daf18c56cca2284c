#!/usr/bin/env bash
# Builds the WAV reader alone with libFuzzer and runs it briefly over the corpus of
# malformed files. Arguments: source dir, build dir, number of runs.
set -euo pipefail
src=$1
out=$2
runs=${3:-500000}
mkdir -p "$out"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I "$src/src" "$src/fuzz/wave_fuzz.cpp" "$src/src/audio/wave_file.cpp" \
  "$src/src/platform/riff_reader.cpp" "$src/src/platform/file.cpp" -o "$out/wave_fuzz"
# New inputs go to a scratch corpus; the committed one is only read.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$out/wave_fuzz" -runs="$runs" -seed=1 -rss_limit_mb=1024 -malloc_limit_mb=64 \
  -print_final_stats=1 "$work" "$src/fuzz/corpus/wave"
