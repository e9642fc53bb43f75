#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Installs what is missing, builds, and runs every test (headless, with a
# private Secret Service for the credential-store tests).
set -eu
cd "$(dirname "$0")/.."
# Each stage's wall time is printed as it ends ("test.sh: <stage> took N s").
mark=$(date +%s)
stage() {
  now=$(date +%s)
  echo "test.sh: $1 took $((now - mark)) s"
  mark=$now
}
./scripts/install-deps.sh
stage "installing"
./scripts/check-includes.sh
./scripts/check-format.sh
./scripts/spdx.sh --check
stage "the source checks"
./scripts/build.sh
stage "the GCC build"
./scripts/check-package.sh
stage "the package check"
BUILD_DIR=${TOLVI_BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen
# Most tests spend their time waiting (on the sandbox, on time-outs, on crash
# children killed at random moments), so twice as many run as there are
# cores; the longest start first (their COST).
TOLVI_TEST_JOBS=${TOLVI_TEST_JOBS:-$((2 * $(nproc 2>/dev/null || echo 2)))}
export TOLVI_TEST_JOBS
./scripts/with-keyring.sh ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$TOLVI_TEST_JOBS" "$@"
stage "the tests"
# The same suite built by Clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, then a short run of every fuzz target
# (TOLVI_SANITIZERS=0 leaves it out for a quick local run).
if [ "${TOLVI_SANITIZERS:-1}" = 1 ]; then ./scripts/test-sanitizers.sh; fi
