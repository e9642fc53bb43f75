#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# The sanitizer build: the whole project and its tests compiled by Clang with
# AddressSanitizer and UndefinedBehaviorSanitizer (no recovery) into
# ${TOLVI_ASAN_DIR:-build-asan}, the test suite run there, then a short run of
# every libFuzzer target over its corpus. Optimised lightly and with line
# tables only, so that it stays within CI's time next to the normal build.
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD_DIR=${TOLVI_ASAN_DIR:-build-asan}
JOBS=${TOLVI_JOBS:-$(nproc 2>/dev/null || echo 2)}
start=$(date +%s)

cmake -S . -B "$BUILD_DIR" -G Ninja \
  -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
  -DTOLVI_SANITIZE=ON -DTOLVI_FUZZ=ON -DTOLVI_BENCH=OFF
nice -n "${TOLVI_ASAN_NICE:-0}" cmake --build "$BUILD_DIR" -j "$JOBS"
built=$(date +%s)
echo "test-sanitizers: build took $((built - start)) s"

# Faults in our code abort the test; leaks inside system libraries that are
# not ours to fix are listed, one reason each, in the suppression file.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$ROOT/scripts/sanitizer/lsan.supp:print_suppressions=0}"
export QT_QPA_PLATFORM=offscreen
# The soak (label "soak") runs in the normal build only: hundreds of sales
# with time-outs and hangs would take most of CI's time here.
rc=0
./scripts/with-keyring.sh ctest --test-dir "$BUILD_DIR" --output-on-failure -j "${TOLVI_TEST_JOBS:-2}" \
  -LE "${TOLVI_ASAN_SKIP_LABELS:-soak}" "$@" || rc=$?
tested=$(date +%s)
echo "test-sanitizers: tests took $((tested - built)) s"
[ "$rc" -eq 0 ] || exit "$rc"

# A short, bounded run of every fuzz target over its corpus in the
# repository (new inputs go to a scratch folder). Long runs: scripts/fuzz.sh.
FUZZ_SECONDS=${TOLVI_FUZZ_SECONDS:-15}
scratch=$(mktemp -d)
for corpus in fuzz/corpus/*/; do
  target=$(basename "$corpus")
  mkdir -p "$scratch/$target"
  if ! "$BUILD_DIR/fuzz/$target" -max_total_time="$FUZZ_SECONDS" -artifact_prefix="$scratch/$target/crash-" \
      "$scratch/$target" "$corpus" > "$scratch/$target.log" 2>&1; then
    cat "$scratch/$target.log"
    echo "fuzz: $target: CRASH (input kept in $scratch/$target)"
    exit 1
  fi
  runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$scratch/$target.log")
  echo "fuzz: $target: ${runs:-?} runs, no crash"
done
rm -rf "$scratch"
echo "test-sanitizers: fuzzing took $(($(date +%s) - tested)) s"
