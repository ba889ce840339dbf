#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game. Without a display
# it plays a headless demo and writes screenshots to ./out/.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps
# nproc is coreutils, but a stripped-down image may still lack it.
jobs=$(nproc 2>/dev/null || getconf _NPROCESSORS_ONLN 2>/dev/null || echo 2)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target peekaro
bin=build/release/peekaro
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi
mkdir -p out
echo "run.sh: no display; running the headless demo (screenshots in out/)"
"$bin" --headless --frames 120 --data-dir out/data --screenshot out/main-menu.png
exec "$bin" --headless --autoplay Normal1 --data-dir out/data --screenshot out/level-complete.png "$@"
