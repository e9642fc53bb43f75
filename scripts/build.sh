#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Configures and builds everything into ${TOLVI_BUILD_DIR:-build}: warnings
# are errors here, tolvi's own libraries are shared (the many test programs
# link them instead of each copying the archives), compilations go through
# ccache when it is installed, and the debugging information is line tables
# and function names (enough for backtraces; TOLVI_DEBUG_FLAGS=-g for more).
#   scripts/build.sh [TARGET...]     everything, or only the targets named
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${TOLVI_BUILD_DIR:-build}
JOBS=${TOLVI_JOBS:-$(nproc 2>/dev/null || echo 2)}
# Unity builds in CI, where every build starts from nothing; a developer's
# builds compile only what changed (TOLVI_UNITY=ON|OFF chooses).
if [ -n "${CI:-}" ]; then UNITY=${TOLVI_UNITY:-ON}; else UNITY=${TOLVI_UNITY:-OFF}; fi
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${TOLVI_BUILD_TYPE:-RelWithDebInfo} \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 ${TOLVI_DEBUG_FLAGS:--g1} -DNDEBUG" \
  -DTOLVI_WERROR=ON -DTOLVI_SHARED_LIBS=ON -DTOLVI_CCACHE=ON -DTOLVI_UNITY="$UNITY"
if [ $# -gt 0 ]; then
  cmake --build "$BUILD_DIR" -j "$JOBS" --target "$@"
else
  cmake --build "$BUILD_DIR" -j "$JOBS"
fi
