#!/usr/bin/env bash
# Renders the first plot of the sample cruise, as the viewer draws it at
# start-up, into docs/first-plot.png with the project's own painter:
# the test driver runs the program on the sample and paints its drawing
# area at 1000 x 640 pixels, about the default window's.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target marlek-script xbtsample >/dev/null
build/xbtsample drives sample build/drives >/dev/null
mkdir -p docs
cd build/drives/c/p131903
printf 'png %s 1000 640\nkey X\n' "$top/docs/first-plot.png" |
  WKIT_DRIVES="$top/build/drives" QT_QPA_PLATFORM=offscreen "$top/build/marlek-script" - >/dev/null
echo "wrote docs/first-plot.png"
