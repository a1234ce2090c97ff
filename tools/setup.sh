#!/usr/bin/env bash
# Installs every Debian package that the game, its tests, its benchmarks and its fuzz targets
# (clang with libFuzzer's runtime, which the installs here leave out unless named) need, and
# places the game font. Safe to run again: it installs only what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake make pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  nlohmann-json3-dev libcurl4-openssl-dev zlib1g-dev ca-certificates
  fonts-noto-cjk-extra fonts-noto-core
  libgtest-dev libgmock-dev googletest libbenchmark-dev libcpp-httplib-dev
  xvfb xauth
  clang libclang-rt-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "setup: installing ${missing[*]}"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The game font is the Korean Medium face of the Noto Sans CJK collection. The file keeps
# the collection whole; the game opens its Korean face by index.
font_src=/usr/share/fonts/opentype/noto/NotoSansCJK-Medium.ttc
mkdir -p font
if [ ! -s font/NotoSansCJKkr-Medium.ttf ] || ! cmp -s "$font_src" font/NotoSansCJKkr-Medium.ttf; then
  cp "$font_src" font/NotoSansCJKkr-Medium.ttf
fi
# Latin letters the CJK faces lack (Turkish ı, ş, ğ, İ) come from Noto Sans.
latin_src=/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf
if [ ! -s font/NotoSans-Regular.ttf ] || ! cmp -s "$latin_src" font/NotoSans-Regular.ttf; then
  cp "$latin_src" font/NotoSans-Regular.ttf
fi
echo "setup: done"
