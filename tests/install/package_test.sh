#!/usr/bin/env bash
# package_test.sh WORK: makes the Debian package from the Release build in WORK/build and checks
# what it holds, what it depends on, and that the game plays from the unpacked files.
set -euo pipefail
work=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$work/build" && cpack -G DEB >/dev/null)
debs=("$work"/build/skyway_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no skyway_*.deb"
deb=${debs[0]}
echo "package: $(basename "$deb")"

# Each line is mode, owner, size, date, time and the path (which may hold spaces).
contents=$(dpkg-deb -c "$deb" | sed -E 's/^([^ ]+ +){5}//')
for path in ./usr/bin/skyway ./usr/share/applications/skyway.desktop \
  ./usr/share/metainfo/org.skywaystunts.Skyway.metainfo.xml ./usr/share/doc/skyway/copyright \
  ./usr/share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/skyway.png \
  ./usr/share/icons/hicolor/scalable/apps/skyway.svg \
  ./usr/share/skyway/assets/ads.json ./usr/share/skyway/assets/play.skw \
  "./usr/share/skyway/assets/All Levels/New/Level2.json"; do
  grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
sounds=$(grep -c '^./usr/share/skyway/assets/sounds/.' <<<"$contents" || true)
[ "$sounds" -gt 0 ] || fail "the package has no sounds"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# Read whole first: grep -q stops at the line and would break dpkg-deb's pipe under pipefail.
grep -q '^ Depends: ' <<<"$(dpkg-deb -I "$deb")" || fail "dpkg-deb -I shows no Depends"
for dep in libsdl2-2.0-0 libsqlite3-0 libbullet libc6 libstdc++6 \
  fonts-dejavu-core; do
  grep -q "$dep" <<<"$depends" || fail "Depends lacks $dep"
done
# The window's GL library is loaded by SDL, so only the explicit list can name it.
grep -Eq '(^|, )libgl1(,| |$)' <<<"$depends" || fail "Depends lacks libgl1"

unpacked=$work/unpacked
rm -rf "$unpacked"
dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked/usr/share/applications/skyway.desktop"
appstreamcli validate --no-net \
  "$unpacked/usr/share/metainfo/org.skywaystunts.Skyway.metainfo.xml" >/dev/null ||
  fail "appstreamcli rejects the metainfo"
grep -qx 'Exec=skyway' "$unpacked/usr/share/applications/skyway.desktop" ||
  fail "the desktop entry does not start skyway"
# The release the metainfo names is the one the binary reports.
version=$("$unpacked/usr/bin/skyway" --version | awk '{print $2}')
grep -q "<release version=\"$version\"" \
  "$unpacked/usr/share/metainfo/org.skywaystunts.Skyway.metainfo.xml" ||
  fail "the metainfo has no release $version"
# The packaged binary finds the packaged assets, wherever the files are unpacked.
out=$(cd "$work" && HOME=$work/package-home XDG_DATA_HOME='' \
  "$unpacked/usr/bin/skyway" --headless --mode 2 --level 1 --autopilot 2>&1) ||
  fail "the packaged game failed: $out"
grep -q '^result: win' <<<"$out" || fail "no win from the packaged game: $out"
rm -rf "$unpacked" "$work/package-home"
echo "package ok"
