#!/usr/bin/env bash
# The drawing tests again, through the renderer a player gets: the default (GL) one in a
# real X server, Mesa's software GL under Xvfb. They check the same positions, mirroring,
# rotation, tint, blending and text with the same tolerances as on the software renderer,
# and one test compares a whole scene drawn by both.
# Arguments: the korimo executable, the data directory, the test binaries' directory.
set -u
source "$(dirname "$0")/lib/x_server.sh"
start_x
filter='GraphicsRender.*:*/GraphicsTurn.*:*/GraphicsTint.*:GraphicsText.*:GraphicsDevice.*'
filter+=':EffectsRender.*:*/FighterDraw.*:FighterClassDraw.BothSides*:Renderer.*:*/RendererWindow.*'
# The fight HUD's texts against the plates of the gauge picture under them.
filter+=':*/HudLegibility.*'
# The loading tests that find each slot's picture by drawing it and reading it back.
filter+=':GraphicsStart.EverySceneSlot*:FrameSets.*:*/FrameSetsPerCharacter.*'
ZENDRY_RENDER_DISPLAY=$DISPLAY timeout -s KILL 100 "$3/zendry_tests" --gtest_filter="$filter" \
  >"$work/out" 2>&1
code=$?
cat "$work/out"
[[ $code -eq 0 ]] || fail "the tests failed (exit $code)"
grep -q "SKIPPED" "$work/out" && fail "a test was skipped on the real display"
ran=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p' "$work/out")
listed=$("$3/zendry_tests" --gtest_list_tests --gtest_filter="$filter" | grep -c '^  ')
((listed >= 20 && ran == listed)) || fail "${ran:-0} of $listed tests ran"
echo "$ran drawing tests passed on the default renderer"
