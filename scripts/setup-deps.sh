#!/bin/sh
# Installs what building, running and testing need on Debian 12, skipping what is there.
set -e
PKGS="build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev \
qt6-base-dev qt6-serialport-dev qt6-multimedia-dev \
socat xvfb xauth xdotool openbox xclip imagemagick x11-apps sox desktop-file-utils appstream lintian \
pulseaudio pulseaudio-utils gstreamer1.0-plugins-base gstreamer1.0-plugins-good \
clang clang-format libclang-rt-14-dev libxtst-dev libxdamage-dev \
qt6-httpserver-dev qt6-websockets-dev chromium chromium-driver python3-selenium libfftw3-dev"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends $missing
