#!/usr/bin/env bash
# One entry point for a fresh machine: installs what the build needs, builds, then plays or tests.
#   bash tools/dev.sh play [pawhouse options]   build and start the game in a window
#   bash tools/dev.sh test                      build and run every test (normal and sanitizer builds)
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  clang libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-dejavu-core
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev libbox2d-dev
  xvfb xauth
)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

jobs() { nproc 2>/dev/null || echo 2; }

configure() {  # configure DIR [cmake args...]
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}
build() {  # build DIR [cmake args...]: everything
  configure "$@"
  ninja -C "$1" -j "$(jobs)"
}

run_tests() {  # run_tests DIR
  ctest --test-dir "$1" --output-on-failure -j "$(jobs)"
}

cmd=${1:-test}
shift || true
install_packages
case "$cmd" in
  play)
    configure build
    ninja -C build -j "$(jobs)" pawhouse
    exec ./build/src/app/pawhouse "$@"
    ;;
  test)
    echo "== normal build"
    build build
    run_tests build
    # Once more as one process, shuffled: tests must not lean on what ran before them.
    build/pawhouse_tests --gtest_shuffle --gtest_repeat=2
    echo "== sanitizer build (AddressSanitizer + UndefinedBehaviorSanitizer)"
    build build-asan -DPAWHOUSE_SANITIZE=ON -DPAWHOUSE_BENCH=OFF
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 run_tests build-asan
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      build-asan/pawhouse_tests --gtest_shuffle --gtest_repeat=2
    echo "== the desktop window under Xvfb, 1,000 frames of level 1, sanitizers on"
    # Leak checking is off here only: X11 and Mesa modules unload before the check and their
    # leaks show as unknown modules; the unit tests run a window with leak checking on.
    xvfb-run -a -s "-screen 0 1280x720x24" env SDL_AUDIODRIVER=dummy \
      ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ./build-asan/src/app/pawhouse --scene 1 --frames 1000
    if [ -f tests/fuzz/CMakeLists.txt ]; then
      echo "== fuzzers, smoke mode"
      configure build-fuzz -DPAWHOUSE_FUZZ=ON -DPAWHOUSE_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++
      ninja -C build-fuzz -j "$(jobs)" fuzz_scene_loader fuzz_prefab_loader fuzz_settings_loader fuzz_script_parser
      ctest --test-dir build-fuzz -L fuzz --output-on-failure
    fi
    echo "== all tests passed"
    ;;
  *)
    echo "usage: bash tools/dev.sh play|test [options]" >&2
    exit 2
    ;;
esac
