# Sourced by scripts/run and scripts/test: installs the Debian packages the
# suite needs, only those that are missing, as root or through sudo.

suite_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev libpng-dev zlib1g-dev
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-wine fonts-dejavu-core pci.ids
  xvfb xauth x11-utils imagemagick libx11-dev
)

ensure_packages() {
  local missing=()
  local p
  for p in "${suite_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures and builds into $1 with any further CMake arguments.
build_suite() {
  local dir=$1
  shift
  cmake -S "$suite_root" -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j "$(nproc)"
}
