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
  ./scripts/check-package.sh
  stage "the package check"
  run_tests "$@"
  stage "the tests"
  exit 0
fi
# The same suite built by Clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (scripts/test-sanitizers.sh), then a short run of
# every fuzz target. The package check and this suite run beside that build
# (which is niced, so that they keep their processor time): on a fresh clone
# they end inside the build's minutes. The suite may still run when the
# sanitizer suite starts; each has its own build folder, keyring and ports.
# Their reports are printed when both suites have ended; the fuzz runs, which
# keep both cores busy, start after them.
#
# beside <what> <report> <command...>: runs the command in the background,
# its output and how long it took going to the report file.
beside() {
  what=$1 out=$2
  shift 2
  (
    rc=0
    "$@" > "$out" 2>&1 || rc=$?
    echo "test.sh: $what took $(($(date +%s) - mark)) s" >> "$out"
    exit "$rc"
  ) &
}
package_report=$(mktemp)
beside "the package check" "$package_report" ./scripts/check-package.sh
package=$!
report=$(mktemp)
beside "the tests" "$report" run_tests "$@"
tests=$!
sanitizers=0
TOLVI_ASAN_NICE=${TOLVI_ASAN_NICE:-10} TOLVI_SANITIZER_FUZZ=0 ./scripts/test-sanitizers.sh || sanitizers=$?
packaged=0
wait "$package" || packaged=$?
suite=0
wait "$tests" || suite=$?
cat "$package_report" "$report"
rm -f "$package_report" "$report"
[ "$packaged" -eq 0 ] || exit "$packaged"
[ "$suite" -eq 0 ] || exit "$suite"
[ "$sanitizers" -eq 0 ] || exit "$sanitizers"
./scripts/fuzz-all.sh
