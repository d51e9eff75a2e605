#!/usr/bin/env bash
# Installs what building and testing the project needs on a fresh Debian machine.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang make git
    libgtest-dev libgmock-dev libbenchmark-dev
    libpng-dev libfreetype-dev zlib1g-dev
    fonts-liberation fonts-dejavu-core
    libx11-dev libxtst-dev libxfixes-dev xvfb
    libclang-rt-14-dev libtsan2
    libsodium-dev pkgconf
)

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
