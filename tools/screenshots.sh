#!/usr/bin/env bash
# Takes the pictures of docs/ with the windowed game on a virtual display: the splash, the main
# menu and its camera show, the garage, the level grid, a career level in each environment, the
# first one's result, the effects (nitro, crash, finish, slow motion), the level intros, a race,
# and the garage flow's screens and weathers.
# Usage: tools/screenshots.sh [output directory, default docs]
# SKYWAY_BUILD_DIR picks the Release build to use (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
skyway_install_packages
build=${SKYWAY_BUILD_DIR:-build}
skyway_build "$build" Release -DSKYWAY_TESTS=OFF
out=${1:-docs}
mkdir -p "$out"
scripts=tests/render/scripts
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# shot NAME ARGS...: one fresh first launch, its last frame written to $out/NAME.png.
shot() {
  local name=$1
  shift
  xvfb-run -a -s "-screen 0 1280x720x24" \
    "$build/skyway" --data-dir "$scratch/$name" --width 1280 --height 720 \
    --screenshot "$out/$name.png" "$@" >"$scratch/$name.log" 2>&1 ||
    { echo "$name failed:"; cat "$scratch/$name.log"; exit 1; }
  echo "$out/$name.png"
}

shot splash --frames 30
shot main-menu --script $scripts/main_menu.skw
shot garage --script $scripts/garage.skw
shot level-grid --script $scripts/level_grid.skw
environments=(mountain snow desert city)
for env in 0 1 2 3; do
  # Level 2: the first level opens with the helicopter intro, pictured below.
  shot "level-${environments[$env]}" --mode 2 --level 2 --script $scripts/env$env.skw
done
shot win --mode 2 --level 1 --script $scripts/win.skw
# Effects: nitro, a crash with sparks, the finish fireworks and a slow-motion shot.
shot effect-nitro --mode 2 --level 2 --seed 3 --script $scripts/effect_nitro.skw
shot effect-crash --mode 2 --level 2 --seed 3 --script $scripts/effect_crash.skw
shot effect-finish --mode 2 --level 2 --seed 3 --script $scripts/effect_finish.skw
shot effect-slow-motion --mode 2 --level 3 --seed 3 --script $scripts/effect_slow_motion.skw
# The camera show behind the menu, the level intros and a race against the computer cars.
shot menu-show --script $scripts/menu_show.skw
shot intro-helicopter --mode 2 --level 1 --script $scripts/intro_helicopter.skw
shot intro-balloon --mode 2 --level 1 --script $scripts/intro_balloon.skw
shot intro-cameras --mode 2 --level 5 --script $scripts/intro_cameras.skw
shot race-versus --script tests/scenes/scripts/race_versus.skw
shot race --mode 6 --level 4 --autopilot --frames 480
# The garage flow: its menu, garage and level pages, and a level in rain and in snow (the
# weather is rolled from the seed).
shot garage-flow-menu --flow garage --script $scripts/garage_flow_menu.skw
shot garage-flow-garage --flow garage --scene Garage --script $scripts/garage_flow_garage.skw
shot garage-flow-levels --flow garage --scene LevelSelection --script $scripts/garage_flow_levels.skw
shot garage-flow-rain --flow garage --mode 1 --level 12 --seed 1 --script $scripts/garage_flow_level.skw
shot garage-flow-snow --flow garage --mode 1 --level 12 --seed 10 --script $scripts/garage_flow_level.skw
