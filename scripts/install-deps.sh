#!/usr/bin/env bash
# Installs the Debian packages the editor needs to build, run and test.
# Quick when everything is present: dpkg is asked first, apt only for what is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libqt6opengl6-dev qt6-qpa-plugins qt6-translations-l10n
  libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri
  libjpeg-dev libpng-dev zlib1g-dev libexif-dev libzip-dev libdeflate-dev libisal-dev
  libsdl2-mixer-dev libsdl2-mixer-2.0-0
  libopencv-imgproc-dev  # vision/ only: finding the car in a box (brings libopencv-core-dev)
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth poppler-utils
  lame  # tests only: encodes the MP3 the audio test plays
  openbox x11-utils xdotool wmctrl
  clang libclang-rt-14-dev  # the fuzzers and the sanitizer run (scripts/fuzz.sh, ./test --sanitize)
  fonts-dejavu-core fonts-dejavu-extra fonts-font-awesome
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
