#!/usr/bin/env bash
# check_package.sh DEB: checks the Debian package that `cpack -G DEB` made. It must hold exactly
# the installed files, install with dpkg and work from there, name the licences of the program
# and its data, and its Depends line must name the CJK font, Qt's Chinese translations and the
# package of every shared library that its programs load directly.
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
./usr/share/applications/wuge.desktop
./usr/share/doc/wuge/copyright"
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
for package in fonts-wqy-microhei fonts-dejavu-core qt6-translations-l10n; do
  grep -qx "$package" <<<"$depends" || fail "Depends does not name $package"
done
# The database engine is compiled into the programs; a system SQLite would be an old one.
if grep -E '^lib(sqlcipher|sqlite3)' <<<"$depends" >/dev/null; then
  fail "Depends names a system SQLite library: $(grep -E '^lib(sqlcipher|sqlite3)' <<<"$depends" | tr '\n' ' ')"
fi

# Installed with dpkg into a throwaway root (whose dpkg knows no other package, hence the forced
# dependencies), the command-line tool reads a name through its link in bin.
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
if ! log=$(dpkg --root="$root" --force-depends -i "$deb" 2>&1); then
  echo "$log" >&2
  fail "dpkg cannot install the package"
elif ! "$root/usr/bin/wuge-cli" 李 明 >/dev/null; then
  fail "the installed wuge-cli cannot read a name"
fi

# The copyright file in Debian's machine-readable form, with the program's licence and those of
# the data: Unihan's, and the Expat (MIT) licence of chinese-poetry and of jieba's word list; and
# those of the database engine compiled in (SQLite, and its cipher under Expat and BSD-3-clause).
copyright="$root/usr/share/doc/wuge/copyright"
if [ ! -f "$copyright" ]; then
  fail "the package has no /usr/share/doc/wuge/copyright"
else
  for line in "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
    "License: Expat" "License: Unicode-DFS-2016" "License: BSD-3-clause"; do
    grep -qxF "$line" "$copyright" || fail "the copyright file lacks the line '$line'"
  done
  for source in Unihan chinese-poetry jieba SQLite "SQLite3 Multiple Ciphers"; do
    grep -qF "$source" "$copyright" || fail "the copyright file does not name $source"
  done
fi

# Each library that a program names, with the file that the loader finds for it here.
needs() {
  local program=$1
  local libraries
  libraries=$(ldd "$program")
  for needed in $(readelf -d "$program" | sed -nE 's/.*\(NEEDED\).*\[(.*)\]/\1/p'); do
    # ldd lists a library as "name => path", the loader itself by its path alone.
    echo "$needed $(awk -v name="$needed" '
      $1 == name && $2 == "=>" { print $3 }
      substr($1, length($1) - length(name)) == "/" name { print $1 }' <<<"$libraries")"
  done
}
while read -r needed path; do
  if [ -z "$path" ] || [ "$path" = "not" ]; then
    fail "the programs need $needed, which is not installed here"
    continue
  fi
  # dpkg records a library under the directory its package ships it in, /lib or /usr/lib.
  owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "/usr${path#/usr}" 2>/dev/null ||
    dpkg -S "${path#/usr}" 2>/dev/null || true)
  package=${owner%%:*}
  if [ -z "$package" ]; then
    fail "no package owns $path"
  elif ! grep -qx "$package" <<<"$depends"; then
    fail "the programs need $needed from $package, which Depends does not name"
  fi
  case "$needed" in
  libsqlcipher* | libsqlite3*) fail "the programs load $needed instead of the engine compiled in" ;;
  esac
done < <(for program in wuge wuge-cli; do needs "$root/usr/lib/wuge/$program"; done | sort -u)

[ "$failed" -eq 0 ] && echo "check_package: $(basename "$deb") ($(stat -c %s "$deb") bytes) is complete"
exit "$failed"
