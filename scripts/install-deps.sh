#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Idempotent:
# does nothing when every package is already installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtk-3-dev libwebkit2gtk-4.1-dev libayatana-appindicator3-dev libx11-dev libxcb1-dev
  libsqlite3-dev libcurl4-openssl-dev libsodium-dev libpsl-dev publicsuffix libsoxr-dev libpulse-dev libbrotli-dev zlib1g-dev liblz4-dev
  nlohmann-json3-dev libgtest-dev googletest
  nodejs npm python3
  xvfb xauth dbus-x11 at-spi2-core webkit2gtk-driver pulseaudio pulseaudio-utils sox chromium openbox libxtst-dev
  xdotool x11-utils imagemagick xcompmgr
  clang-format clang-tidy
  zip unzip
  librsvg2-bin
  poppler-utils
  pocketsphinx pocketsphinx-en-us espeak-ng ffmpeg
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

# Node and npm may come from outside Debian (already on PATH): keep those.
if command -v node >/dev/null && command -v npm >/dev/null; then
  filtered=()
  for package in "${missing[@]}"; do
    [[ "$package" == nodejs || "$package" == npm ]] || filtered+=("$package")
  done
  missing=("${filtered[@]}")
fi

if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [[ $(id -u) -eq 0 ]] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
