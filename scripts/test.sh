#!/bin/sh
# Installs what is missing, builds, and runs every test (headless, with a
# private Secret Service for the credential-store tests).
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/check-includes.sh
./scripts/check-format.sh
./scripts/build.sh
./scripts/check-package.sh
BUILD_DIR=${TOLVI_BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen
./scripts/with-keyring.sh ctest --test-dir "$BUILD_DIR" --output-on-failure -j "${TOLVI_TEST_JOBS:-2}" "$@"
if [ "${TOLVI_SANITIZERS:-0}" = 1 ]; then ./scripts/test-sanitizers.sh; fi # Clang ASan/UBSan build, its suite, fuzz runs (opt-in until its leaks are fixed)
