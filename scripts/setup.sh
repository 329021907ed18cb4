#!/usr/bin/env bash
# Installs everything a fresh Debian 12 machine lacks to build, test and run the program.
# Quick and silent when every package is there already.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-qpa-plugins libgl-dev qt6-translations-l10n
  qtkeychain-qt6-dev libsimpleini-dev libsodium-dev libarchive-dev libsqlite3-dev libcpp-httplib-dev unicode-data
  libx11-dev libxcb1-dev libxcb-keysyms1-dev libxcb-shape0-dev libxcb-xfixes0-dev libxtst-dev
  fonts-wqy-microhei fonts-wqy-zenhei
  xvfb xauth x11-utils xdotool xclip openbox trayer imagemagick
  haskell-status-notifier-item-utils haskell-gtk-sni-tray-utils
  kwin-wayland xwayland xdg-desktop-portal xdg-desktop-portal-kde
  dbus dbus-x11 gnome-keyring libsecret-tools
  zip unzip procps
  clang-14 libclang-rt-14-dev clang-format
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
