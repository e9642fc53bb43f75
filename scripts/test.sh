#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Installs what is missing, builds, and runs every test (headless, with a
# private Secret Service for the credential-store tests).
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/check-includes.sh
./scripts/check-format.sh
./scripts/spdx.sh --check
./scripts/build.sh
./scripts/check-package.sh
BUILD_DIR=${TOLVI_BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen
./scripts/with-keyring.sh ctest --test-dir "$BUILD_DIR" --output-on-failure -j "${TOLVI_TEST_JOBS:-2}" "$@"
# The same suite built by Clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, then a short run of every fuzz target
# (TOLVI_SANITIZERS=0 leaves it out for a quick local run).
if [ "${TOLVI_SANITIZERS:-1}" = 1 ]; then ./scripts/test-sanitizers.sh; fi
