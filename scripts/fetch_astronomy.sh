#!/usr/bin/env bash
# Fetches the astronomy-engine package that data/tools/generate_solar_terms.mjs uses to write the
# table of solar terms into the user's cache, checked against its pinned integrity hash.
set -euo pipefail
exec "$(dirname "$0")/fetch_npm_package.sh" astronomy-engine 2.1.19 \
  sha512-8yWKNf7UeNbH458h3sAJ6ZgAjE5jTXp/mNNRFoC20j2SHwZIjAQeEsBB2Q3uCFRaTCCJRv33K2XhkhZQMXoX6w==
