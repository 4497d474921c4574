# Shared set-up of ./play, ./test and ./bench: the Debian packages the game builds against.
# Sourced, not run.

SKYWAY_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev fonts-dejavu-core libgl-dev libgl1-mesa-dri
  libbullet-dev libsqlite3-dev nlohmann-json3-dev libglm-dev libstb-dev libtinygltf-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth clang-format
  dpkg-dev desktop-file-utils appstream
)

skyway_missing_packages() {
  local missing=() pkg
  for pkg in "${SKYWAY_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  echo "${missing[@]}"
}

skyway_install_packages() {
  local missing
  missing=$(skyway_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing >/dev/null
  else
    echo "missing packages; install them with:"
    echo "  sudo apt-get install -y $missing"
    exit 1
  fi
}

# skyway_build DIR BUILD_TYPE [cmake options...]: configure once, then build incrementally.
skyway_build() {
  local dir=$1 type=$2
  shift 2
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  fi
  cmake --build "$dir"
}
