#!/usr/bin/env bash
# Sets everything up, then builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

echo "== formatting"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo "== build and tests"
cmake --preset default
cmake --build --preset default
ctest --preset default

echo "== Debian package"
rm -f build/wuge_*.deb
(cd build && cpack -G DEB)
scripts/check_package.sh build/wuge_*.deb

echo "== clang-tidy"
run-clang-tidy -p build -quiet "^$(pwd)/(reading|refdata|app|data|bench|tests)/.*\.cpp$" >build/clang-tidy.log 2>&1 ||
  { grep -E "(warning|error):" build/clang-tidy.log; exit 1; }

echo "== sanitizers: every test under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan
cmake --build --preset asan
ctest --preset asan

echo "== fuzzing: each target for a bounded number of inputs"
cmake --preset fuzz
cmake --build --preset fuzz
ctest --preset fuzz

echo "== web edition: the core in WebAssembly, its answers compared with wuge-cli's under Node"
cmake --preset web
cmake --build --preset web
ctest --preset web

echo "== web edition in Chromium (the page against the web build, checked with wuge-cli)"
node --test --test-concurrency=1 tests/web/browser/
