#!/usr/bin/env bash
# Builds the benchmarks in a Release build (build-bench) and runs them on an X server of
# 1024x768 of their own, so that the default renderer is Mesa's GL as a player gets it.
#   bench/run.sh [benchmark arguments, e.g. --benchmark_filter=Fight]
# Without arguments every benchmark runs five times, the runs shuffled among each other,
# and the medians are printed: a figure and its baseline then see the same moments of a
# busy machine, and Mesa's software GL varies by a fifth from run to run.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
out=$src/build-bench
cmake -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out" -j3 --target game_bench zendry_bench >/dev/null
source "$src/tests/e2e/lib/xvfb.sh"
work=$(mktemp -d)
trap '[[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
xvfb_start 1024x768 "$work" || exit 1
(($#)) || set -- --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true
"$out/bench/game_bench" "$@"
"$out/bench/zendry_bench" "$@"
