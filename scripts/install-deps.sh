#!/usr/bin/env bash
# The one list of system packages Wristsports needs on Debian 12.
# Installs only what is missing; safe to run again.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config
  # window, input, GL context, audio device
  libsdl2-dev libsdl2-mixer-dev libgl-dev
  # physics
  libbullet-dev
  # interface drawing, fonts, PNG writing
  libimgui-dev libstb-dev fonts-dejavu-core fonts-nanum
  # storage, JSON, command line
  libsqlite3-dev nlohmann-json3-dev libcli11-dev
  # the phone controller: HTTPS and WebSocket server (Boost.Beast over
  # OpenSSL), its pairing code as a QR symbol; the real-browser test
  libboost1.81-dev libssl-dev libqrencode-dev chromium
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # real-window tests without a GPU
  xvfb xauth libgl1-mesa-dri
  # install and package tests: menu entry check, package dependencies,
  # manual pages from --help, Debian's package checks, AppStream checks
  desktop-file-utils dpkg-dev help2man lintian appstream
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is installed"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
