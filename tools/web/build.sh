#!/usr/bin/env bash
# Builds the browser build into build-web/page (the page, skyway.js, .wasm and .data): installs
# emscripten when missing and builds Bullet for it once. ./play --web and ./test use it.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/web/setup.sh
skyway_web_setup
if [ ! -f build-web/build.ninja ]; then
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build build-web -j "${SKYWAY_WEB_JOBS:-4}"
# Compressed copies beside the big files: tools/web/serve.py sends them to browsers that take gzip.
for file in skyway.data skyway.wasm skyway.js; do
  if [ ! -f "build-web/page/$file.gz" ] || [ "build-web/page/$file" -nt "build-web/page/$file.gz" ]; then
    gzip -6 -k -f "build-web/page/$file"
  fi
done
