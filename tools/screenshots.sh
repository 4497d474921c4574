#!/usr/bin/env bash
# Takes the pictures of docs/ with the windowed game on a virtual display: the splash, the main
# menu and its camera show, the garage and each of its ten cars, the level grid, a career level in
# each environment, hurdles in motion, the first level's result, each quality level, the effects
# (nitro, crash, finish, slow motion), the level intros, a race, the medals on both front-ends'
# level grids and win panels, and the garage flow's screens, vehicles and weathers.
# Every picture is a fixed run (a seed, a frame count or a script), so it comes out the same.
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
# Each car of the garage, stepped to by tapping its next button as a player does.
for car in $(seq 1 10); do
  steps=$scratch/garage-car$car.skw
  cp $scripts/garage.skw "$steps"
  for _ in $(seq 2 "$car"); do printf 'press RightButton()\nwait 0.4\n' >>"$steps"; done
  echo "wait 1" >>"$steps"
  shot "garage-car$car" --script "$steps"
done
shot level-grid --script $scripts/level_grid.skw
shot level-grid-medals --script $scripts/level_grid_medals.skw
environments=(mountain snow desert city)
for env in 0 1 2 3; do
  # Level 2: the first level opens with the helicopter intro, pictured below.
  shot "level-${environments[$env]}" --mode 2 --level 2 --script $scripts/env$env.skw
done
# Hurdles in motion as the autopilot comes up to them: the frame counts put each in front of the
# chase camera (level 13's fan, saw and rolling tyre, level 9's hammer, level 4's box, level 14's
# ball).
shot hurdle-fan --mode 2 --level 13 --seed 1 --autopilot --frames 1460
shot hurdle-hammer --mode 2 --level 9 --seed 1 --autopilot --frames 471
shot hurdle-saw --mode 2 --level 13 --seed 1 --autopilot --frames 420
shot hurdle-box --mode 2 --level 4 --seed 1 --autopilot --frames 320
shot hurdle-ball --mode 2 --level 14 --seed 1 --autopilot --frames 400
shot hurdle-tyre --mode 2 --level 13 --seed 1 --autopilot --frames 2422
# Level 6's half-pipe and its lift, with the car on each.
shot stunt-pipe --mode 2 --level 6 --seed 1 --autopilot --frames 690
shot stunt-lift --mode 2 --level 6 --seed 1 --autopilot --frames 2430
shot win --mode 2 --level 1 --script $scripts/win.skw
# What each quality level gives up: the boxes of level 4 and the garage flow's rain, at each.
for quality in low medium high; do
  shot "quality-$quality" --quality $quality --mode 2 --level 4 --seed 1 --autopilot --frames 350
  shot "quality-$quality-rain" --quality $quality --flow garage --mode 1 --level 12 --seed 1 \
    --script $scripts/garage_flow_level.skw
done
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
# The garage flow: its menu, garage and level pages, and a level in each weather (the weather is
# rolled from the seed).
shot garage-flow-menu --flow garage --script $scripts/garage_flow_menu.skw
shot garage-flow-garage --flow garage --scene Garage --script $scripts/garage_flow_garage.skw
# The first, a middle and the last of its fifteen vehicles.
for vehicle in 1 8 15; do
  steps=$scratch/garage-flow-vehicle$vehicle.skw
  printf 'set pref int gameDemoCheck 1\nwait 0.3\n' >"$steps"
  for _ in $(seq 2 "$vehicle"); do printf 'press RightFun()\nwait 0.2\n' >>"$steps"; done
  echo "wait 1" >>"$steps"
  shot "garage-flow-vehicle$vehicle" --flow garage --scene Garage --script "$steps"
done
shot garage-flow-levels --flow garage --scene LevelSelection --script $scripts/garage_flow_levels.skw
shot garage-flow-levels-medals --flow garage --scene LevelSelection \
  --script $scripts/garage_flow_levels_medals.skw
shot garage-flow-win --flow garage --mode 1 --level 1 --seed 7 --script $scripts/garage_flow_win.skw
shot garage-flow-day --flow garage --mode 1 --level 12 --seed 7 --script $scripts/garage_flow_level.skw
shot garage-flow-sunset --flow garage --mode 1 --level 12 --seed 5 --script $scripts/garage_flow_level.skw
shot garage-flow-morning --flow garage --mode 1 --level 12 --seed 4 --script $scripts/garage_flow_level.skw
shot garage-flow-rain --flow garage --mode 1 --level 12 --seed 1 --script $scripts/garage_flow_level.skw
shot garage-flow-snow --flow garage --mode 1 --level 12 --seed 10 --script $scripts/garage_flow_level.skw
