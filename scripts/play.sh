#!/usr/bin/env bash
# Installs what is missing, builds the release build and starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh play
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target brightmoor
exec build/release/brightmoor "$@"
