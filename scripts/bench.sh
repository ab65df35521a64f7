#!/usr/bin/env bash
# Builds the release build with the benchmarks and runs each of them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBM_BENCH=ON >/dev/null
cmake --build build/bench
for b in build/bench/bench/*; do
  [ "$(basename "$b")" = bare_sdl_loop ] && continue  # run by window_bench
  [ -x "$b" ] && [ -f "$b" ] || continue
  # The window benchmark needs a display: a virtual one when there is none.
  if [ "$(basename "$b")" = window_bench ] && [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s '-screen 0 1280x1024x24' "$b"
  else
    "$b"
  fi
done
