#!/usr/bin/env bash
# Sets everything up, builds the program with its reference database and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default
cmake --build --preset default
exec build/bin/wuge "$@"
