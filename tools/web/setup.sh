# Shared set-up of the browser build (./play --web and ./test's web stage): emscripten and
# Chromium from Debian, and the libraries emscripten has no package for, built once from Debian's
# own source packages into build-web-deps/ and reused after that. Sourced, not run.

SKYWAY_WEB_PACKAGES=(emscripten chromium dpkg-dev python3)

# emscripten's JS optimiser needs Debian's node-acorn, which only Debian's own node finds by
# itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

skyway_web_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
SKYWAY_WEB_DEPS=${SKYWAY_WEB_DEPS:-$skyway_web_root/build-web-deps}

skyway_web_install_packages() {
  local missing=() pkg
  for pkg in "${SKYWAY_WEB_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "missing packages for the browser build; install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
}

# Source packages need a deb-src entry: the machine's own entry with its type changed, so the
# mirror is whatever this machine already uses.
skyway_web_enable_sources() {
  apt-cache showsrc bullet 2>/dev/null | grep -q '^Package: bullet' && return 0
  local own=/etc/apt/sources.list.d/debian.sources
  local src=/etc/apt/sources.list.d/skyway-deb-src.sources
  if [ "$(id -u)" -ne 0 ]; then
    echo "the browser build needs Debian's source of bullet; as root, add a deb-src entry"
    echo "(a copy of $own with 'Types: deb-src') and run apt-get update"
    exit 1
  fi
  if [ -f "$own" ]; then
    sed 's/^Types:.*/Types: deb-src/' "$own" >"$src"
  elif [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >/etc/apt/sources.list.d/skyway-deb-src.list
  fi
  apt-get update -qq
}

# Bullet's collision, dynamics and maths libraries, built for WebAssembly.
skyway_web_build_bullet() {
  local prefix=$SKYWAY_WEB_DEPS/bullet
  [ -f "$prefix/lib/libBulletDynamics.a" ] && return 0
  skyway_web_enable_sources
  local work=$SKYWAY_WEB_DEPS/src
  mkdir -p "$work"
  local dir
  dir=$(find "$work" -maxdepth 1 -type d -name 'bullet-*' | head -n 1)
  if [ -z "$dir" ]; then
    (cd "$work" && apt-get source -qq --download-only bullet >/dev/null &&
      dpkg-source -x bullet_*.dsc >/dev/null)
    dir=$(find "$work" -maxdepth 1 -type d -name 'bullet-*' | head -n 1)
  fi
  echo "building Bullet for the browser from $dir"
  emcmake cmake -S "$dir" -B "$work/bullet-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF -DBULLET2_MULTITHREADING=OFF >/dev/null
  cmake --build "$work/bullet-build" -j "${SKYWAY_WEB_JOBS:-4}" \
    --target BulletDynamics BulletCollision LinearMath >/dev/null
  mkdir -p "$prefix/lib" "$prefix/include"
  find "$work/bullet-build" -name 'libBulletDynamics.a' -o -name 'libBulletCollision.a' \
    -o -name 'libLinearMath.a' | xargs -I{} cp {} "$prefix/lib/"
  (cd "$dir/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/" \;)
}

skyway_web_setup() {
  skyway_web_install_packages
  skyway_web_build_bullet
}
