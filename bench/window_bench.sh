#!/usr/bin/env bash
# Figures of the windowed game on a virtual display (Mesa llvmpipe), Release build, never
# asserted: on all cores and held to two (taskset), the median frame time of the first career
# level, the longest career level and a garage-flow level in rain, each driven by the
# autopilot for SKYWAY_FRAMES frames (default 900) at 1280x720; the time from launch to the
# first frame on screen; resident memory at the end (VmRSS, and its peak VmHWM); the load
# average around it all.
# Each level runs first on a fresh data folder, so the first launch measures the machine and
# picks the quality ("auto"), then at each level of SKYWAY_QUALITIES ("low medium high";
# empty for builds that predate the option). The 3D view's scale follows the frame time
# unless --render-scale is fixed; the stats line gives its mean.
# SKYWAY_BUILD_DIR picks the Release build to use (default build); SKYWAY_NO_BUILD=1 uses it as
# it is; SKYWAY_CORES lists the core sets ("all 0,1").
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
skyway_install_packages
build=${SKYWAY_BUILD_DIR:-build}
[ "${SKYWAY_NO_BUILD:-}" = 1 ] || skyway_build "$build" Release -DSKYWAY_TESTS=OFF
frames=${SKYWAY_FRAMES:-900}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
run() {
  local cores=$1
  shift
  local pin=()
  [ "$cores" = all ] || pin=(taskset -c "$cores")
  "${pin[@]}" xvfb-run -a -s "-screen 0 1280x720x24" "$build/skyway" --width 1280 --height 720 \
    --screenshot "$scratch/shot.png" --stats "$@" | grep '^stats:' || echo "stats: (run failed)"
}

levels=(
  "first career level|--mode 2 --level 1"
  "longest career level (20)|--mode 2 --level 20"
  "garage flow, mode 1 level 12 in rain (seed 1)|--flow garage --mode 1 --level 12 --seed 1"
)
read -r -a qualities <<< "${SKYWAY_QUALITIES-low medium high}"
read -r -a coreSets <<< "${SKYWAY_CORES:-all 0,1}"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for cores in "${coreSets[@]}"; do
  echo "#### cores: $cores"
  for entry in "${levels[@]}"; do
    name=${entry%%|*}
    read -r -a args <<< "${entry#*|}"
    echo "== $name, autopilot, $frames frames"
    data="$scratch/data-$cores-${args[*]// /}"
    echo "auto: $(run "$cores" --data-dir "$data" "${args[@]}" --autopilot --frames "$frames")"
    for quality in "${qualities[@]}"; do
      echo "$quality: $(run "$cores" --data-dir "$data-$quality" --quality "$quality" "${args[@]}" \
        --autopilot --frames "$frames")"
    done
  done
  echo "== cold start to the first frame of the first scene (5 launches)"
  for i in 1 2 3 4 5; do
    run "$cores" --data-dir "$scratch/start$cores$i" --frames 1 |
      sed -E 's/.*first frame ([0-9.]+) s.*/\1 s/'
  done
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
