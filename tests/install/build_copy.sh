#!/usr/bin/env bash
# build_copy.sh SOURCE WORK: copies the source tree's files (as git lists them) to WORK/src and
# builds a Release of the game alone in WORK/build, as a user building from a download would.
set -euo pipefail
source=$1 work=$2
rm -rf "$work"
mkdir -p "$work/src"
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # Files git knows or would add; one deleted in the worktree but not yet in git is left out.
  git -C "$source" ls-files -z --cached --others --exclude-standard |
    (cd "$source" && while IFS= read -r -d '' f; do [ -f "$f" ] && printf '%s\0' "$f"; done) |
    tar -C "$source" --null -T - -cf - | tar -C "$work/src" -xf -
else
  # An unpacked source archive: everything but the build folders.
  tar -C "$source" --exclude='./build' --exclude='./build-*' -cf - . | tar -C "$work/src" -xf -
fi
cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSKYWAY_TESTS=OFF -DSKYWAY_BENCH=OFF >/dev/null
cmake --build "$work/build" >/dev/null
echo "built $(ls "$work/build/skyway")"
