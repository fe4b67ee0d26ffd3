#!/usr/bin/env bash
# Builds the web edition (with the native build that makes its data file) and serves its folder
# on 127.0.0.1 until Ctrl+C. Usage: scripts/serve-web.sh [port]   (default 8080; 0 picks one)
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8080}"
scripts/setup.sh
cmake --preset default
cmake --preset web
cmake --build --preset web
exec node tests/web/browser/serve.mjs build-web/web/dist "$port"
