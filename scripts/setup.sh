#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing wuge need, when missing, and
# fetches, with the machine's npm, the poetry package that the classics table is checked against
# and the package that holds the SQLite source with its cipher.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake ninja-build g++ pkg-config git dpkg-dev file ccache
  sqlcipher qt6-base-dev qt6-base-dev-tools
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-jieba unicode-data locales opencc
  fonts-wqy-microhei fonts-dejavu-core qt6-translations-l10n xdg-utils
  xvfb xauth xdotool imagemagick
  clang clang-format clang-tidy libclang-rt-14-dev
  chromium
  emscripten node-acorn binaryen
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The window's tests also run under the locale of a Chinese desktop.
if ! locale -a | grep -qix 'zh_CN.utf8'; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
fi

scripts/fetch_classics.sh
scripts/fetch_astronomy.sh
scripts/fetch_sqlite.sh

# The browser tests' driver, exactly as locked; it uses the chromium package above and never
# downloads a browser of its own.
npm ci --prefix tests/web/browser --no-audit --no-fund --loglevel=error
# Lighthouse for bench/web_lighthouse.mjs, likewise locked and driving the same chromium.
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefix bench/lighthouse --no-audit --no-fund --loglevel=error
