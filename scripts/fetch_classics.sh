#!/usr/bin/env bash
# Fetches the chinese-poetry package that data/tools/generate_classics.py reads into the user's
# cache, checked against its pinned integrity hash.
set -euo pipefail
exec "$(dirname "$0")/fetch_npm_package.sh" chinese-poetry 2.0.1 \
  sha512-KtYARvV7CWNtax0na9+Jn6PlhGgSoid7PWyDzXI4KsCEm2odZcqEQyval5koaLygZnM/EQ3lfJ//25K8p3uHNg==
