#!/usr/bin/env bash
# Installs what is missing on Debian 12, builds the program and starts it.
# Usage: scripts/run.sh   (as root, or with sudo available; from a desktop session)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$here/build}"

"$here/scripts/install-packages.sh"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --parallel "$(nproc)" --target zenfa

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No desktop session here (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "Start it from a desktop session, or on a virtual screen: xvfb-run -a $build/bin/zenfa" >&2
  exit 1
fi
exec "$build/bin/zenfa"
