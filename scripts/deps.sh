#!/usr/bin/env bash
# Installs the Debian packages that building Velmar needs (and, with "test",
# what the tests need too) when they are missing. As root it installs them;
# otherwise through sudo, which asks for the password when it needs one and
# there is a terminal to ask on. Without that it names the command and stops.
set -euo pipefail

packages=(cmake ninja-build g++ qt6-base-dev libgl-dev fonts-liberation2 librsvg2-bin)
# Qt's Wayland platform, so that the program runs as a native Wayland client.
packages+=(qt6-wayland)
if [[ "${1:-}" == "test" ]]; then
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev lld
               poppler-utils desktop-file-utils appstream clang-format dpkg-dev file
               build-essential debhelper lintian
               qt6-base-private-dev
               xvfb openbox dbus at-spi2-core python3-pyatspi)
    packages+=(weston)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

install=(apt-get install --no-install-recommends "${missing[@]}")
if [[ $(id -u) -eq 0 ]]; then
    sudo=()
elif command -v sudo >/dev/null && { sudo -n true 2>/dev/null || [[ -t 0 ]]; }; then
    sudo=(sudo)
    echo "Velmar needs these Debian packages: ${missing[*]}"
    echo "Installing them with sudo; it may ask for your password."
else
    echo "Velmar needs these Debian packages, which are not installed:" >&2
    echo "    ${missing[*]}" >&2
    if command -v sudo >/dev/null; then
        echo "Install them, then run this again:" >&2
        echo "    sudo ${install[*]}" >&2
    else
        echo "Install them as root, then run this again:" >&2
        echo "    ${install[*]}" >&2
    fi
    exit 1
fi

echo "Installing: ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${install[@]}" -y -qq
