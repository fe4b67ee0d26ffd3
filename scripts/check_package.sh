#!/usr/bin/env bash
# check_package.sh DEB: checks the Debian package that `cpack -G DEB` made. It must hold exactly
# the installed files, and its Depends line must name the CJK font and the package of every
# shared library that its programs load directly.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 PACKAGE.deb (exactly one)" >&2
  exit 2
fi
deb=$1
failed=0
fail() {
  echo "check_package: $*" >&2
  failed=1
}

# Files and links, without the directories; a link shows as "path -> target".
expected="./usr/bin/wuge -> ../lib/wuge/wuge
./usr/bin/wuge-cli -> ../lib/wuge/wuge-cli
./usr/lib/wuge/wuge
./usr/lib/wuge/wuge-cli
./usr/lib/wuge/wugeshu.dat
./usr/share/applications/wuge.desktop"
for size in 16 32 48 64 128 256; do
  expected+=$'\n'"./usr/share/icons/hicolor/${size}x${size}/apps/wuge.png"
done
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' |
  LC_ALL=C sort)
if [ "$actual" != "$(LC_ALL=C sort <<<"$expected")" ]; then
  fail "the files differ from those expected:"
  diff <(LC_ALL=C sort <<<"$expected") <(echo "$actual") >&2 || true
fi

# The package names of the Depends line, without versions and alternatives.
depends=$(dpkg-deb -f "$deb" Depends | sed -E 's/ *\([^)]*\)//g; s/ *[,|] */\n/g')
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
grep -qx fonts-wqy-microhei <<<"$depends" || fail "Depends does not name fonts-wqy-microhei"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
for program in "$root"/usr/lib/wuge/wuge "$root"/usr/lib/wuge/wuge-cli; do
  libraries=$(ldd "$program")
  for needed in $(readelf -d "$program" | sed -nE 's/.*\(NEEDED\).*\[(.*)\]/\1/p'); do
    path=$(awk -v name="$needed" '$1 == name && $2 == "=>" { print $3 }' <<<"$libraries")
    if [ -z "$path" ] || [ "$path" = "not" ]; then
      fail "$(basename "$program") needs $needed, which is not installed here"
      continue
    fi
    # dpkg records a library under the directory its package ships it in, /lib or /usr/lib.
    owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "/usr${path#/usr}" 2>/dev/null ||
      dpkg -S "${path#/usr}" 2>/dev/null || true)
    package=${owner%%:*}
    if [ -z "$package" ]; then
      fail "no package owns $path"
    elif ! grep -qx "$package" <<<"$depends"; then
      fail "$(basename "$program") needs $needed from $package, which Depends does not name"
    fi
  done
done

[ "$failed" -eq 0 ] && echo "check_package: $(basename "$deb") ($(stat -c %s "$deb") bytes) is complete"
exit "$failed"
