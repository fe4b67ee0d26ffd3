#!/usr/bin/env bash
# Fetches the chinese-poetry package that data/tools/generate_classics.py reads into a cache
# outside the work tree, and checks it against the integrity hash the npm registry publishes for
# that version. A file is kept only once it has passed the check, and a checked file is not
# fetched again.
set -euo pipefail

version=2.0.1
integrity=sha512-KtYARvV7CWNtax0na9+Jn6PlhGgSoid7PWyDzXI4KsCEm2odZcqEQyval5koaLygZnM/EQ3lfJ//25K8p3uHNg==
url="https://registry.npmjs.org/chinese-poetry/-/chinese-poetry-$version.tgz"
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

mkdir -p "$cache"
partial="$package.partial"
echo "Fetching chinese-poetry $version into $cache"
curl --fail --silent --show-error --location --retry 3 --output "$partial" "$url"
actual="$(integrity_of "$partial")"
if [ "$actual" != "$integrity" ]; then
  rm -f "$partial"
  echo "fetch_classics.sh: $url has integrity $actual, expected $integrity" >&2
  exit 1
fi
mv "$partial" "$package"
