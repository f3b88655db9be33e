#!/usr/bin/env bash
# Installs what is missing on Debian 12, builds everything and runs the whole test suite.
# Usage: scripts/setup-and-test.sh   (as root, or with sudo available)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$here/build}"

"$here/scripts/install-packages.sh"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --parallel "$(nproc)"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
