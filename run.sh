#!/usr/bin/env bash
# Builds the viewer and starts it on the bundled sample cruise p131903.
set -euo pipefail
cd "$(dirname "$0")"

# Without a display Qt would abort the viewer; say so before building.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: the viewer needs a graphical session, and neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
  echo "Start it from a desktop session, or under a virtual display, e.g. xvfb-run ./run.sh" >&2
  exit 1
fi

. scripts/packages.sh
marlek_install_packages "${marlek_packages[@]}"

cmake -S . -B build
cmake --build build -j"$(nproc)" --target marlek xbtsample

# Drive C: of the viewer is build/drives/c, holding the cruise folder; the
# viewer starts in that folder and finds control.dat there.
build/xbtsample drives sample build/drives
export WKIT_DRIVES="$PWD/build/drives"
cd build/drives/c/p131903
exec ../../../marlek
