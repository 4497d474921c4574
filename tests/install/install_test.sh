#!/usr/bin/env bash
# install_test.sh WORK VERSION: installs the Release build in WORK/build into a prefix, deletes
# the source copy and its build, and plays a level with the installed binary from another folder.
set -euo pipefail
work=$1 version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
rm -rf "$prefix"
cmake --install "$work/build" --prefix "$prefix" >/dev/null
rm -rf "$work/src" "$work/build"

for path in bin/skyway share/applications/skyway.desktop \
  share/metainfo/org.skywaystunts.Skyway.metainfo.xml share/doc/skyway/copyright \
  share/icons/hicolor/256x256/apps/skyway.png share/skyway/assets/ads.json; do
  [ -f "$prefix/$path" ] || fail "install put no $path"
done

# A player's own home and a folder that is neither the source nor the prefix.
mkdir -p "$work/home" "$work/elsewhere"
cd "$work/elsewhere"
export HOME=$work/home
unset XDG_DATA_HOME

out=$("$prefix/bin/skyway" --version)
[ "$out" = "skyway $version" ] || fail "--version printed '$out', not 'skyway $version'"

out=$("$prefix/bin/skyway" --headless --mode 2 --level 2 --autopilot 2>&1) ||
  fail "the installed game failed: $out"
echo "$out" | grep -E '^(start|result|cash):'
grep -q '^result: win' <<<"$out" || fail "no win from the installed game"
rm -rf "$work"
echo "install ok"
