#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# The sanitizer build: the whole project and its tests compiled by Clang with
# AddressSanitizer and UndefinedBehaviorSanitizer (no recovery) into
# ${TOLVI_ASAN_DIR:-build-asan}, the test suite run there, then a short run of
# every libFuzzer target over its corpus. Optimised lightly (-O1: the
# sanitizers' reports keep their lines and frames, and the build and the
# suite together finish sooner than at -O2; TOLVI_ASAN_OPT changes it) and
# with line tables only, shared libraries and ccache as in scripts/build.sh.
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD_DIR=${TOLVI_ASAN_DIR:-build-asan}
JOBS=${TOLVI_JOBS:-$(nproc 2>/dev/null || echo 2)}
start=$(date +%s)

cmake -S . -B "$BUILD_DIR" -G Ninja \
  -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="${TOLVI_ASAN_OPT:--O1} -gline-tables-only" \
  -DTOLVI_SANITIZE=ON -DTOLVI_FUZZ=ON -DTOLVI_BENCH=OFF \
  -DTOLVI_WERROR=ON -DTOLVI_SHARED_LIBS=ON -DTOLVI_CCACHE=ON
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
# Twice as many tests as cores: most of them wait more than they compute.
./scripts/with-keyring.sh ctest --test-dir "$BUILD_DIR" --output-on-failure -j "${TOLVI_TEST_JOBS:-$((2 * JOBS))}" \
  -LE "${TOLVI_ASAN_SKIP_LABELS:-soak}" "$@" || rc=$?
tested=$(date +%s)
echo "test-sanitizers: tests took $((tested - built)) s"
[ "$rc" -eq 0 ] || exit "$rc"

# A short, bounded run of every fuzz target over its corpus in the
# repository (new inputs go to a scratch folder). Long runs: scripts/fuzz.sh.
# Two targets at a time, one per core.
FUZZ_SECONDS=${TOLVI_FUZZ_SECONDS:-15}
FUZZ_JOBS=${TOLVI_FUZZ_JOBS:-$JOBS}
scratch=$(mktemp -d)
fuzz_one() {
  target=$(basename "$1")
  mkdir -p "$scratch/$target"
  if "$BUILD_DIR/fuzz/$target" -max_total_time="$FUZZ_SECONDS" -artifact_prefix="$scratch/$target/crash-" \
      "$scratch/$target" "$1" > "$scratch/$target.log" 2>&1; then
    echo "fuzz: $target: $(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$scratch/$target.log") runs, no crash" > "$scratch/$target.result"
  else
    echo "fuzz: $target: CRASH (input kept in $scratch/$target)" > "$scratch/$target.result"
  fi
}
running=0
for corpus in fuzz/corpus/*/; do
  fuzz_one "$corpus" &
  running=$((running + 1))
  if [ "$running" -ge "$FUZZ_JOBS" ]; then wait; running=0; fi
done
wait
crashed=0
for corpus in fuzz/corpus/*/; do
  target=$(basename "$corpus")
  if grep -q CRASH "$scratch/$target.result"; then cat "$scratch/$target.log"; crashed=1; fi
  cat "$scratch/$target.result"
done
[ "$crashed" -eq 0 ] || exit 1
rm -rf "$scratch"
echo "test-sanitizers: fuzzing took $(($(date +%s) - tested)) s"
