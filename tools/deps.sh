#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need; only the
# missing ones, so a set-up machine starts at once.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libpng-dev libjpeg-dev libfluidsynth-dev
  libcairo2-dev libsndfile1-dev
  fonts-ipafont-gothic timgm6mb-soundfont
  libgtest-dev libgmock-dev libbenchmark-dev
  # The X server the end-to-end tests drive the game in, with Mesa's software GL for the
  # renderer a player gets, the core fonts SDL's message boxes are drawn with, and Xlib's
  # headers for the tests' screen probe.
  xvfb xdotool x11-utils libgl1 libglx-mesa0 libgl1-mesa-dri xfonts-base libx11-dev
  # No sound server: on a desktop, PulseAudio would take the place of PipeWire's.
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then sudo=sudo; else sudo=; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi
