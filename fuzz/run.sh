#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (with AddressSanitizer and
# UndefinedBehaviorSanitizer), from the readers' own sources, and runs each for a fixed
# number of executions from the committed corpus.
#
#   fuzz/run.sh [--keep] [runs (default 1000000)] [target...]   targets: wave picture
#
# Inputs that reach new code go to a scratch corpus; --keep merges them (only those
# that still add coverage) into fuzz/corpus/<target>, to be committed. A crash leaves
# its input in the build directory (build/fuzz-clang/crash-*) and fails the run.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
out=${FUZZ_OUT:-$src/build/fuzz-clang}
keep=0
if [[ ${1:-} == --keep ]]; then keep=1; shift; fi
runs=${1:-1000000}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(wave picture)
mkdir -p "$out"

flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I "$src/src")
build() {
  case $1 in
    wave)
      clang++ "${flags[@]}" "$src/fuzz/wave_fuzz.cpp" "$src/src/audio/wave_file.cpp" \
        "$src/src/platform/riff_reader.cpp" "$src/src/platform/file.cpp" -o "$out/wave_fuzz" ;;
    picture)
      clang++ "${flags[@]}" "$src/fuzz/picture_fuzz.cpp" "$src/src/platform/picture.cpp" \
        "$src/src/platform/file.cpp" $(pkg-config --cflags --libs libpng libjpeg) -o "$out/picture_fuzz" ;;
    *) echo "no target $1"; exit 2 ;;
  esac
}

for t in "${targets[@]}"; do
  build "$t"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  echo "== $t: $runs executions"
  status=0
  "$out/${t}_fuzz" -runs="$runs" -seed=1 -rss_limit_mb=1024 -malloc_limit_mb=128 -max_len=65536 \
    -artifact_prefix="$out/" -print_final_stats=1 "$work" "$src/fuzz/corpus/$t" >"$out/$t.log" 2>&1 || status=$?
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)' "$out/$t.log" || true
  if ((status)); then
    grep -E -A20 '^==[0-9]+==|runtime error' "$out/$t.log" | head -40
    echo "FAIL: $t (the whole log: $out/$t.log)"
    exit 1
  fi
  if ((keep)) && [[ -n $(ls -A "$work") ]]; then
    "$out/${t}_fuzz" -merge=1 -max_len=65536 "$src/fuzz/corpus/$t" "$work" 2>&1 | grep -E 'MERGE-OUTER: [0-9]+ new files' || true
  fi
  rm -rf "$work"
done
