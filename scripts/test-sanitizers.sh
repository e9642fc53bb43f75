#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# The sanitizer build: the whole project and its tests compiled by Clang with
# AddressSanitizer and UndefinedBehaviorSanitizer (no recovery) into
# ${TOLVI_ASAN_DIR:-build-asan}, the test suite run there, then a short run of
# every libFuzzer target over its corpus (scripts/fuzz-all.sh). Optimised
# lightly (-O1: the sanitizers' reports keep their lines and frames, and the
# build and the suite together finish sooner than at -O2; TOLVI_ASAN_OPT
# changes it) and with line tables only, shared libraries and ccache as in
# scripts/build.sh.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${TOLVI_ASAN_DIR:-build-asan}
JOBS=${TOLVI_JOBS:-$(nproc 2>/dev/null || echo 2)}
# Unity builds in CI, where every build starts from nothing; a developer's
# builds compile only what changed (TOLVI_UNITY=ON|OFF chooses). So too the
# test programs' own sources at -O0: in CI they compile in half the time;
# a developer, who compiles few of them, keeps the build's -O1, under which
# the suite runs about a quarter faster (the JSON library's code inlined
# into a test runs unoptimised under the sanitizers at -O0).
if [ -n "${CI:-}" ]; then UNITY=${TOLVI_UNITY:-ON}; else UNITY=${TOLVI_UNITY:-OFF}; fi
QUICK_TESTS=${TOLVI_QUICK_TEST_CODE:-$UNITY}
start=$(date +%s)

cmake -S . -B "$BUILD_DIR" -G Ninja \
  -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="${TOLVI_ASAN_OPT:--O1} -gline-tables-only" \
  -DTOLVI_SANITIZE=ON -DTOLVI_FUZZ=ON -DTOLVI_BENCH=OFF \
  -DTOLVI_WERROR=ON -DTOLVI_SHARED_LIBS=ON -DTOLVI_CCACHE=ON -DTOLVI_UNITY="$UNITY" -DTOLVI_QUICK_TEST_CODE="$QUICK_TESTS"
nice -n "${TOLVI_ASAN_NICE:-0}" cmake --build "$BUILD_DIR" -j "$JOBS"
built=$(date +%s)
echo "test-sanitizers: build took $((built - start)) s"

. ./scripts/sanitizer/options.sh
export QT_QPA_PLATFORM=offscreen
# The soak (label "soak") runs in the normal build only: hundreds of sales
# with time-outs and hangs would take most of CI's time here.
rc=0
# Twice as many tests as cores: most of them wait more than they compute.
./scripts/with-keyring.sh ctest --test-dir "$BUILD_DIR" --output-on-failure -j "${TOLVI_TEST_JOBS:-$((2 * JOBS))}" \
  -LE "${TOLVI_ASAN_SKIP_LABELS:-soak}" "$@" || rc=$?
tested=$(date +%s)
echo "test-sanitizers: tests took $((tested - built)) s"
[ "$rc" -eq 0 ] || exit "$rc"

# A short run of every fuzz target (scripts/fuzz-all.sh), unless
# TOLVI_SANITIZER_FUZZ=0: scripts/test.sh runs it itself, once both suites end.
if [ "${TOLVI_SANITIZER_FUZZ:-1}" = 1 ]; then TOLVI_ASAN_DIR=$BUILD_DIR ./scripts/fuzz-all.sh; fi
