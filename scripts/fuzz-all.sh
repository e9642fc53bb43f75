#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# A short, bounded run of every fuzz target of the sanitizer build
# (${TOLVI_ASAN_DIR:-build-asan}, made by scripts/test-sanitizers.sh) over its
# corpus in the repository; new inputs go to a scratch folder, a crash's input
# stays there and fails the run. Long runs of one target: scripts/fuzz.sh.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${TOLVI_ASAN_DIR:-build-asan}
JOBS=${TOLVI_JOBS:-$(nproc 2>/dev/null || echo 2)}
tested=$(date +%s)
. ./scripts/sanitizer/options.sh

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
