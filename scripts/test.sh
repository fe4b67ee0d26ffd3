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
