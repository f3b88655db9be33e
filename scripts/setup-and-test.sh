#!/usr/bin/env bash
# Installs what is missing on Debian 12, builds everything and runs the whole test suite, then
# builds it again with the address and undefined-behaviour sanitizers and runs the suite there.
# Usage: scripts/setup-and-test.sh   (as root, or with sudo available)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$here/build}"
sanitized="${SANITIZE_BUILD_DIR:-$here/build-sanitize}"

"$here/scripts/install-packages.sh"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --parallel "$(nproc)"
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)" --timeout 300)

# A memory error, a leak or undefined behaviour ends the test that meets it with a failure.
# Unoptimised, this build takes about as long as the first one; its suite runs a few times
# slower.
cmake -S "$here" -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZENFA_SANITIZE=ON
cmake --build "$sanitized" --parallel "$(nproc)"
(cd "$sanitized" && ctest --output-on-failure --parallel "$(nproc)" --timeout 300)
