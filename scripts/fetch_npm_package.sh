#!/usr/bin/env bash
# fetch_npm_package.sh NAME VERSION INTEGRITY: fetches one npm package by name and version into
# the user's cache (~/.cache/wuge/NAME-VERSION.tgz) with the machine's npm, and checks it against
# the integrity hash the npm registry publishes for that version. A file is kept only once it has
# passed the check, and a checked file is not fetched again. Nothing in the package is run.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 NAME VERSION INTEGRITY" >&2
  exit 2
fi
name=$1
version=$2
integrity=$3
cache="${XDG_CACHE_HOME:-$HOME/.cache}/wuge"
package="$cache/$name-$version.tgz"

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
  echo "fetch_npm_package.sh: npm is needed to fetch $name $version" >&2
  exit 1
fi

mkdir -p "$cache"
scratch="$(mktemp -d "$cache/fetch.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
echo "Fetching $name $version into $cache"
# A cache of npm's own in the scratch folder, so that the package is not kept twice.
(cd "$scratch" && npm pack "$name@$version" --ignore-scripts --silent \
  --cache "$scratch/npm-cache" --pack-destination "$scratch" >/dev/null)
fetched="$scratch/$name-$version.tgz"
actual="$(integrity_of "$fetched")"
if [ "$actual" != "$integrity" ]; then
  echo "fetch_npm_package.sh: $name $version has integrity $actual, expected $integrity" >&2
  exit 1
fi
mv "$fetched" "$package"
