# Shared by the project's scripts: installs the Debian packages a fresh machine lacks, once.

# The packages every build needs: compiler, CMake, the test and benchmark libraries, the desktop's
# SDL2 libraries and the font the game draws with.
GLOWGRID_PACKAGES=(
  cmake ninja-build g++ pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libcli11-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libfontconfig-dev
  fonts-comfortaa fonts-quicksand
)

# Packaging and its checks: dpkg-shlibdeps for the .deb's dependencies, freedesktop's validators for
# the desktop entry and the AppStream metadata, lintian for the package.
GLOWGRID_PACKAGING_PACKAGES=(dpkg-dev desktop-file-utils appstream lintian)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# ensure_packages PKG... : installs those of the packages that are missing, in one round, quietly:
# apt's and dpkg's thousands of lines go to build/apt.log, and only a failure shows its end.
ensure_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]} (the log: build/apt.log)"
    mkdir -p build
    if ! { as_root apt-get -o DPkg::Lock::Timeout=600 update -qq &&
           as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
             "${missing[@]}"; } >build/apt.log 2>&1; then
      tail -20 build/apt.log >&2
      echo "Installing ${missing[*]} failed; the whole log is build/apt.log" >&2
      return 1
    fi
  fi
}

# configure_and_build DIR [CMAKE ARGS...]
configure_and_build() {
  local dir="$1"; shift
  cmake -S . -B "$dir" -G Ninja "$@"
  cmake --build "$dir"
}

# ---- the web build (scripts/web) and its browser test ----
# emcc (Node.js comes from node_packages), the font subsetter with its woff2 compressor and the face it cuts down, the
# script minifier, the SVG renderer and PNG packers for the icons; Debian's Chromium for the browser
# test, which drives the page through playwright-core from npm.
GLOWGRID_WEB_PACKAGES=(emscripten cmake ninja-build fonttools python3-brotli fonts-comfortaa
  terser librsvg2-bin pngquant zopfli webp)
GLOWGRID_WEB_TEST_PACKAGES=(chromium)

# Debian's Node.js (18 on Debian 12) and npm, where the machine has none of its own: a Node.js from
# elsewhere brings its own npm, which Debian's would conflict with.
node_packages() {
  command -v node >/dev/null || echo nodejs
  command -v npm >/dev/null || echo npm
}
# ---- end of the web block ----

# ---- the sanitizer and fuzzing builds (CMakePresets.json: asan, fuzz) ----
# clang and its runtimes for libFuzzer; g++ brings its own address and undefined-behaviour sanitizers.
GLOWGRID_RELIABILITY_PACKAGES=(clang libclang-rt-14-dev)
# ---- end of the sanitizer and fuzzing block ----
