#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Configures and builds everything into ${TOLVI_BUILD_DIR:-build}.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${TOLVI_BUILD_DIR:-build}
JOBS=${TOLVI_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${TOLVI_BUILD_TYPE:-RelWithDebInfo}
cmake --build "$BUILD_DIR" -j "$JOBS"
