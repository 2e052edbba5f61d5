#!/usr/bin/env bash
# Builds everything into build/ and runs every test.
# MARLEK_CMAKE_ARGS adds configure options (CI sets -DMARLEK_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh
marlek_install_packages "${marlek_packages[@]}"

jobs=$(nproc)
# shellcheck disable=SC2086
cmake -S . -B build ${MARLEK_CMAKE_ARGS:-}
cmake --build build -j"$jobs"
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs"
