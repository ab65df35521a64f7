#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs, skipping those already present.
# Usage: scripts/deps.sh play|test
set -euo pipefail
common=(build-essential cmake ninja-build pkg-config lld
        libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev fonts-dejavu-core
        libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev libfmt-dev)
# desktop-file-utils, appstream and groff-base check the installed desktop entry, metainfo and manual page.
testing=(libgtest-dev libgmock-dev libbenchmark-dev libssl-dev xvfb xauth desktop-file-utils appstream groff-base)
wanted=("${common[@]}")
[ "${1:-play}" = test ] && wanted+=("${testing[@]}")

missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
