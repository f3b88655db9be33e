#!/usr/bin/env bash
# Installs the Debian 12 packages that the project needs and that are missing.
# Usage: scripts/install-packages.sh   (as root, or with sudo available)
set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libsqlite3-dev sqlite3
          libgtest-dev libgmock-dev googletest libbenchmark-dev fonts-liberation fontconfig
          poppler-utils xvfb xauth desktop-file-utils shared-mime-info cups-daemon cups-client
          openbox xdotool qt6-translations-l10n)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo apt-get update
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
else
  echo "Missing Debian packages: ${missing[*]}" >&2
  echo "Run as root: apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
