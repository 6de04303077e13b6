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

# ensure_packages PKG... : installs those of the packages that are missing.
ensure_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get -o DPkg::Lock::Timeout=600 update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}"
  fi
}

# configure_and_build DIR [CMAKE ARGS...]
configure_and_build() {
  local dir="$1"; shift
  cmake -S . -B "$dir" -G Ninja "$@"
  cmake --build "$dir"
}

# ---- the web build (scripts/web) and its browser test ----
# emcc and its Node.js, the font subsetter with its woff2 compressor and the face it cuts down, the
# script minifier, the SVG renderer and PNG packers for the icons; Debian's Chromium for the browser
# test, which drives the page through playwright-core from npm.
GLOWGRID_WEB_PACKAGES=(emscripten nodejs cmake ninja-build fonttools python3-brotli fonts-comfortaa
  terser librsvg2-bin pngquant zopfli webp)
GLOWGRID_WEB_TEST_PACKAGES=(chromium)

# ensure_npm : Debian's npm, unless the installed Node.js brings its own (it then conflicts).
ensure_npm() {
  command -v npm >/dev/null || ensure_packages npm
}
# ---- end of the web block ----

# ---- the sanitizer and fuzzing builds (CMakePresets.json: asan, fuzz) ----
# clang and its runtimes for libFuzzer; g++ brings its own address and undefined-behaviour sanitizers.
GLOWGRID_RELIABILITY_PACKAGES=(clang libclang-rt-14-dev)
# ---- end of the sanitizer and fuzzing block ----
