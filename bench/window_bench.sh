#!/usr/bin/env bash
# Figures of the windowed game on a virtual display (Mesa llvmpipe), Release build, never
# asserted: the median frame rate over the first career level and the first race driven to
# their result at 1280x720, the time from launch to the first frame on screen, and resident
# memory at the end of the level (VmRSS, and its peak VmHWM).
# SKYWAY_BUILD_DIR picks the Release build to use (default build); SKYWAY_QUALITIES lists the
# renderer's quality levels to measure ("low medium high"; empty: the binary's default, for
# builds that predate the option). SKYWAY_NO_BUILD=1 uses the build as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
skyway_install_packages
build=${SKYWAY_BUILD_DIR:-build}
[ "${SKYWAY_NO_BUILD:-}" = 1 ] || skyway_build "$build" Release -DSKYWAY_TESTS=OFF
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
run() {
  xvfb-run -a -s "-screen 0 1280x720x24" "$build/skyway" --width 1280 --height 720 \
    --screenshot "$scratch/shot.png" --stats "$@"
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
read -r -a qualities <<< "${SKYWAY_QUALITIES:-}"
[ ${#qualities[@]} -gt 0 ] || qualities=("")
for quality in "${qualities[@]}"; do
  flag=()
  [ -n "$quality" ] && flag=(--quality "$quality")
  echo "#### quality: ${quality:-default}"
  echo "== first career level, autopilot to the result panel, drawn as fast as it goes"
  run "${flag[@]}" --data-dir "$scratch/level$quality" --mode 2 --level 1 \
    --script tests/render/scripts/win.skw | grep '^stats:'

  echo "== career level 2, autopilot to the result panel"
  run "${flag[@]}" --data-dir "$scratch/level2$quality" --mode 2 --level 2 \
    --script tests/render/scripts/win.skw | grep '^stats:'

  echo "== first race (two rivals), autopilot to the result panel"
  run "${flag[@]}" --data-dir "$scratch/race1$quality" --mode 6 --level 1 \
    --script tests/render/scripts/win.skw | grep '^stats:'

  echo "== garage flow, mode 1 level 12 in rain (seed 1), autopilot to the complete panel"
  run "${flag[@]}" --flow garage --data-dir "$scratch/garage$quality" --mode 1 --level 12 \
    --seed 1 --script tests/render/scripts/garage_flow_win.skw | grep '^stats:'
done

echo "== cold start to the first frame of the first scene (5 launches)"
for i in 1 2 3 4 5; do
  run --data-dir "$scratch/start$i" --frames 1 | grep '^stats:' |
    sed -E 's/.*first frame ([0-9.]+) s.*/\1 s/'
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
