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
run_tests() {
  ./scripts/with-keyring.sh ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$TOLVI_TEST_JOBS" "$@"
}
# TOLVI_SANITIZERS=0 leaves the sanitizer stage out for a quick local run.
if [ "${TOLVI_SANITIZERS:-1}" != 1 ]; then
  run_tests "$@"
  stage "the tests"
  exit 0
fi
# The same suite built by Clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (scripts/test-sanitizers.sh), then a short run of
# every fuzz target. This suite runs beside that build (niced, so that the
# tests keep their processor time): on a fresh clone it ends inside the
# build's minutes. It may still run when the sanitizer suite starts; each has
# its own build folder, keyring and ports. Its report is printed when both
# have ended; the fuzz runs, which take a core each, start after them.
report=$(mktemp)
(
  rc=0
  run_tests "$@" > "$report" 2>&1 || rc=$?
  echo "test.sh: the tests took $(($(date +%s) - mark)) s" >> "$report"
  exit "$rc"
) &
tests=$!
sanitizers=0
TOLVI_ASAN_NICE=${TOLVI_ASAN_NICE:-10} TOLVI_SANITIZER_FUZZ=0 ./scripts/test-sanitizers.sh || sanitizers=$?
suite=0
wait "$tests" || suite=$?
cat "$report"
rm -f "$report"
[ "$suite" -eq 0 ] || exit "$suite"
[ "$sanitizers" -eq 0 ] || exit "$sanitizers"
./scripts/fuzz-all.sh
