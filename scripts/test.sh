#!/usr/bin/env bash
# Sets everything up, then builds and runs every check: the format, the default build and all
# its tests, the Debian package, clang-tidy, and one clang build that runs every test again
# under AddressSanitizer and UndefinedBehaviorSanitizer together with the fuzz targets. Prints
# each stage's time at the end, also when a stage fails.
#
#   scripts/test.sh           every stage (what CI runs)
#   scripts/test.sh --quick   the format, the default build and its tests: a developer's loop
set -euo pipefail
cd "$(dirname "$0")/.."

quick=false
case "${1:-}" in
  "") ;;
  --quick) quick=true ;;
  *) echo "usage: scripts/test.sh [--quick]" >&2; exit 2 ;;
esac

# As many jobs as the machine has cores: CI's machine may have two or fifteen.
jobs=$(nproc)
# A compiler cache, when the machine has one, makes a second run cheap; nothing depends on it.
if command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  # Paths below the checkout count relative to it, so a clone in another folder hits the cache.
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
fi

stage_names=()
stage_seconds=()
current_stage=""
stage_start=0
end_stage() {
  if [ -n "$current_stage" ]; then
    stage_names+=("$current_stage")
    stage_seconds+=($((SECONDS - stage_start)))
  fi
  current_stage=""
}
stage() {
  end_stage
  current_stage=$1
  stage_start=$SECONDS
  echo "== $1"
}
report_times() {
  local status=$?
  [ "$status" -ne 0 ] && [ -n "$current_stage" ] && current_stage+=" (failed)"
  end_stage
  echo "== stage times"
  local i
  for i in "${!stage_names[@]}"; do
    printf '%6d s  %s\n' "${stage_seconds[$i]}" "${stage_names[$i]}"
  done
  printf '%6d s  total\n' "$SECONDS"
  exit "$status"
}
trap report_times EXIT

stage "setup: Debian packages and pinned npm packages"
scripts/setup.sh

stage "formatting"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

stage "build (default preset)"
cmake --preset default
cmake --build --preset default -j "$jobs"

stage "tests (default preset)"
ctest --preset default -j "$jobs"
"$quick" && exit 0

stage "Debian package"
rm -f build/wuge_*.deb
(cd build && cpack -G DEB)
scripts/check_package.sh build/wuge_*.deb

stage "clang-tidy"
run-clang-tidy -j "$jobs" -p build -quiet "^$(pwd)/(reading|naming|refdata|app|data|bench|tests)/.*\.cpp$" \
  >build/clang-tidy.log 2>&1 ||
  { grep -E "(warning|error):" build/clang-tidy.log; exit 1; }

# One clang build serves the sanitizers and the fuzzers: every test and every fuzz target (for
# a bounded number of inputs each) run under AddressSanitizer and UndefinedBehaviorSanitizer.
stage "build (asan preset: clang, sanitizers and fuzz targets)"
cmake --preset asan
cmake --build --preset asan -j "$jobs"

stage "tests under the sanitizers, and fuzzing"
ctest --preset asan

stage "build (web preset: the core in WebAssembly)"
cmake --preset web
cmake --build --preset web -j "$jobs"

stage "clang-tidy (web/core, as Emscripten compiles it)"
# em++ adds its target and sysroot itself, so the compile commands lack them; hand them over.
tidy_args=()
for flag in $(em++ --cflags | sed 's/-mllvm [^ ]*//g'); do tidy_args+=("--extra-arg=$flag"); done
git ls-files 'web/core/*.cpp' | xargs clang-tidy -p build-web --quiet "${tidy_args[@]}" \
  >build-web/clang-tidy.log 2>&1 ||
  { grep -E "(warning|error):" build-web/clang-tidy.log; exit 1; }

stage "web edition: its answers compared with wuge-cli's under Node"
ctest --preset web

stage "web edition in Chromium (the page against the web build, checked with wuge-cli)"
node --test --test-concurrency=1 tests/web/browser/
