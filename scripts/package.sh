#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Builds the Debian package ${TOLVI_BUILD_DIR:-build}/tolvi_<version>_amd64.deb
# with CPack: the programs it holds are built first (configuring the build
# folder when it is not yet), then installed into the package under /usr.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${TOLVI_BUILD_DIR:-build}
JOBS=${TOLVI_JOBS:-$(nproc 2>/dev/null || echo 2)}
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${TOLVI_BUILD_TYPE:-RelWithDebInfo}
fi
TARGETS="tolvi tolvi-sandbox"
# The virtual receipt printer goes in when the build has it.
if cmake --build "$BUILD_DIR" --target help 2>/dev/null | grep -q '^tolvi-virtual-printer:'; then
  TARGETS="$TARGETS tolvi-virtual-printer"
fi
# shellcheck disable=SC2086
cmake --build "$BUILD_DIR" -j "$JOBS" --target $TARGETS
rm -f "$BUILD_DIR"/tolvi_*.deb
(cd "$BUILD_DIR" && cpack -G DEB >/dev/null)
ls "$BUILD_DIR"/tolvi_*_amd64.deb
