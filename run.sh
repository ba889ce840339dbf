#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game. Without a display
# it plays a headless demo and writes screenshots to ./out/.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target peekaro
bin=build/release/peekaro
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi
mkdir -p out
echo "run.sh: no display; running the headless demo (screenshots in out/)"
exec "$bin" --headless --frames 600 --data-dir out/data --screenshot out/peekaro.png "$@"
