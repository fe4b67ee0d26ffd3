#!/usr/bin/env bash
# Fetches the chinese-poetry package that data/tools/generate_classics.py reads into a cache
# outside the work tree, through npm by name and version, and checks it against the integrity
# hash the npm registry publishes for that version. A file is kept only once it has passed the
# check, and a checked file is not fetched again.
set -euo pipefail

version=2.0.1
integrity=sha512-KtYARvV7CWNtax0na9+Jn6PlhGgSoid7PWyDzXI4KsCEm2odZcqEQyval5koaLygZnM/EQ3lfJ//25K8p3uHNg==
cache="${XDG_CACHE_HOME:-$HOME/.cache}/wuge"
package="$cache/chinese-poetry-$version.tgz"

# npm's integrity form: the algorithm, a dash and the base64 of the digest.
integrity_of() {
  python3 -c 'import base64, hashlib, sys
digest = hashlib.sha512()
with open(sys.argv[1], "rb") as package:
    for block in iter(lambda: package.read(1 << 20), b""):
        digest.update(block)
print("sha512-" + base64.b64encode(digest.digest()).decode())' "$1"
}

if [ -f "$package" ] && [ "$(integrity_of "$package")" = "$integrity" ]; then
  exit 0
fi
if ! command -v npm >/dev/null; then
  echo "fetch_classics.sh: npm is needed to fetch chinese-poetry $version" >&2
  exit 1
fi

mkdir -p "$cache"
scratch="$(mktemp -d "$cache/fetch.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
echo "Fetching chinese-poetry $version into $cache"
# A cache of npm's own in the scratch folder, so that the 85 MB are not kept twice.
(cd "$scratch" && npm pack "chinese-poetry@$version" --ignore-scripts --silent \
  --cache "$scratch/npm-cache" --pack-destination "$scratch" >/dev/null)
fetched="$scratch/chinese-poetry-$version.tgz"
actual="$(integrity_of "$fetched")"
if [ "$actual" != "$integrity" ]; then
  echo "fetch_classics.sh: chinese-poetry $version has integrity $actual, expected $integrity" >&2
  exit 1
fi
mv "$fetched" "$package"
