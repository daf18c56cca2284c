#!/usr/bin/env bash
# The data sweep: every file the game reads, each in turn missing, cut to half its
# length and replaced by random bytes of the same length, in a copy of the data
# directory, with the real game run on the copy. Prints a table (file, case, outcome)
# and ends with 1 when any case did not do what its file's kind calls for, crashed, hung
# or drew a sanitizer report.
#
#   tests/sweep/run.sh [--sample] [--jobs N] [--only REGEX] [build dir]
#
# The build dir (default: build) holds korimo, data/ and tests/sweep_case; a sanitizer
# build makes every case a sanitizer run. --sample runs a fixed handful of cases (what
# the test suite runs); --only keeps the files whose name matches.
#
# Scene pictures are run through korimo itself, headless: its "絵" box falls back to
# standard error there, and it must end with 0. Sounds, tunes and fighter frames need
# play, so sweep_case runs the whole game for them without the frame pace.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
manifest=$here/../../tools/assetgen/manifest.tsv

if [[ ${1:-} == --one ]]; then
  # One case: --one <build dir> <work dir> <kind> <file> <damage>
  build=$2 work=$3 kind=$4 file=$5 damage=$6
  dir=$(mktemp -d "$work/case.XXXXXX")
  trap 'rm -rf "$dir"' EXIT
  out=$dir/out err=$dir/err
  if ! "$build/tests/sweep_case" prepare "$damage" "$build/data" "$file" "$dir/data" >"$out"; then
    printf '%s\t%s\tFAIL: %s\n' "$file" "$damage" "$(cat "$out")"
    exit
  fi
  # Sanitizer reports end the run with their own code, so that none goes unseen.
  export ASAN_OPTIONS=${ASAN_OPTIONS:-exitcode=86} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
  case $kind in
    picture | jpeg)
      (cd "$dir/data" && exec env -u DISPLAY SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software \
        SDL_AUDIODRIVER=dummy timeout -k 5 60 "$build/korimo") >"$out" 2>"$err"
      code=$?
      boxes=$(grep -c '^error: 絵$' "$err")
      if ((code == 0 && boxes == 1)); then
        result="ok: \"絵\" box, exit 0"
      else
        result="FAIL: exit $code, $boxes \"絵\" boxes"
      fi
      ;;
    *)
      timeout -k 5 180 "$build/tests/sweep_case" run "$kind" "$file" "$dir/data" >"$out" 2>"$err"
      code=$?
      result=$(tail -n1 "$out")
      ((code == 0)) || [[ $result == FAIL* ]] || result="FAIL: exit $code"
      ;;
  esac
  ((code == 124 || code == 137)) && result="FAIL: hang (killed after the time limit)"
  ((code > 128 && code != 137)) && result="FAIL: crash (signal $((code - 128)))"
  if grep -qE 'Sanitizer|runtime error:' "$err"; then
    result="FAIL: sanitizer report: $(grep -m1 -E 'Sanitizer|runtime error:' "$err")"
  fi
  [[ $result == FAIL* && -n ${SWEEP_KEEP:-} ]] && { cp -r "$dir" "$SWEEP_KEEP/$file.$damage"; }
  printf '%s\t%s\t%s\n' "$file" "$damage" "$result"
  exit
fi

sample=0 jobs=$(($(nproc) > 2 ? $(nproc) - 2 : 1)) only=. build=build
while (($#)); do
  case $1 in
    --sample) sample=1 ;;
    --jobs) jobs=$2; shift ;;
    --only) only=$2; shift ;;
    *) build=$1 ;;
  esac
  shift
done
build=$(cd "$build" && pwd) || exit 2
for f in "$build/korimo" "$build/tests/sweep_case" "$build/data"; do
  [[ -e $f ]] || { echo "no $f: build first"; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cases=$work/cases
if ((sample)); then
  # One of each kind and damage, the first and the last scene picture loaded, a sound
  # two slots share, and a frame from each end of a character's load order.
  cat >"$cases" <<'LIST'
picture hole_l1.png missing
picture !.png half
jpeg BG.jpg random
jpeg BG.jpg half
wav rakka.wav missing
wav jabh.wav half
wav pat.wav random
midi title.mid random
midi pink.mid half
frame red_stand1.png missing
frame blue_jyo2.png random
frame yellow_ducking1.png half
LIST
else
  awk -F'\t' '!/^#/ && $1 != "name" && $1 ~ only {
    for (d = 1; d <= 3; d++) print $2, $1, (d == 1 ? "missing" : d == 2 ? "half" : "random") }' \
    only="$only" "$manifest" >"$cases"
fi

start=$(date +%s)
xargs -P "$jobs" -L 1 bash "$0" --one "$build" "$work" <"$cases" >"$work/table"
total=$(wc -l <"$cases")
failed=$(grep -c $'\tFAIL' "$work/table")
{
  printf 'file\tcase\toutcome\n'
  sort "$work/table"
} | column -t -s $'\t'
echo "$total cases, $failed failed, $(($(date +%s) - start)) s"
((failed == 0 && $(wc -l <"$work/table") == total))
