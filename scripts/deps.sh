#!/usr/bin/env bash
# Installs the Debian packages that building Velmar needs (and, with "test",
# what the tests need too) when they are missing. As root it installs them;
# otherwise through sudo, which asks for the password when it needs one and
# there is a terminal to ask on. Without that, or when sudo refuses, it names
# the command to run as root and stops.
set -euo pipefail

packages=(cmake ninja-build g++ qt6-base-dev libgl-dev fonts-liberation2 librsvg2-bin)
packages+=(pkg-config libxcb-xkb-dev)
# Qt's Wayland platform, so that the program runs as a native Wayland client.
packages+=(qt6-wayland)
if [[ "${1:-}" == "test" ]]; then
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev lld
               poppler-utils desktop-file-utils appstream clang-format dpkg-dev file
               build-essential debhelper lintian git
               qt6-base-private-dev
               xvfb openbox dbus at-spi2-core python3-pyatspi)
    packages+=(xdotool)
    # The screen reader the tests play with, and its speech server, which
    # speaks into libao's null driver.
    packages+=(orca speech-dispatcher speech-dispatcher-audio-plugins)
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
list_missing() {
    echo "Velmar needs these Debian packages, which are not installed:"
    echo "    ${missing[*]}"
}
# The line to run as root, or to hand to an administrator: the same whether
# there is no sudo, no terminal to ask a password on, or sudo refuses.
stop_with_hint() {
    {
        echo "Install them as root (or ask an administrator to), then run this again:"
        echo "    ${install[*]}"
    } >&2
    exit 1
}

if [[ $(id -u) -eq 0 ]]; then
    sudo=()
    list_missing
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo=(sudo)
    list_missing
elif command -v sudo >/dev/null && [[ -t 0 ]]; then
    sudo=(sudo)
    list_missing
    echo "Installing them with sudo; it may ask for your password."
    # Asked first on its own, so that a user sudo refuses (not in sudoers, or
    # the password wrong) gets the hint rather than sudo's refusal alone.
    sudo -v || stop_with_hint
else
    list_missing >&2
    stop_with_hint
fi

"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${install[@]}" -y -qq
