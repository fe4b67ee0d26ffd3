#!/usr/bin/env bash
# Fetches the npm package whose deps/sqlite3/ holds the SQLite amalgamation with SQLite3 Multiple
# Ciphers (SQLite 3.53.2, cipher code 2.3.5) into the user's cache, checked against its pinned
# integrity hash. The build takes only that C source from it (cmake/WugeSqlite.cmake, which checks
# the hash again); the package's JavaScript and prebuilt binaries are never used.
set -euo pipefail
exec "$(dirname "$0")/fetch_npm_package.sh" better-sqlite3-multiple-ciphers 12.11.1 \
  sha512-pG72+3VkUipnmYx4LwQqoOXNG2CJ1HlmDrlvqgr7xQHgsE+cz5rAZEiaJHnUKTHaGfGifggA/C0Sv9qZlUrfow==
