#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Long run of one libFuzzer target over its corpus:
#   scripts/fuzz.sh TARGET [SECONDS]        (default 600 s)
#   scripts/fuzz.sh --list
# Needs the sanitizer build (scripts/test-sanitizers.sh, or configure
# build-asan the same way). New inputs that widen coverage go to a scratch
# folder, not the corpus in the repository; a crash leaves its input as
# crash-* in the current folder: fix the fault, then add the input to
# fuzz/corpus/TARGET/ so the CI runs keep trying it.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${TOLVI_ASAN_DIR:-$ROOT/build-asan}
case "$BUILD_DIR" in /*) ;; *) BUILD_DIR="$ROOT/$BUILD_DIR" ;; esac
if [ "${1:-}" = "--list" ] || [ $# -lt 1 ]; then
  echo "usage: scripts/fuzz.sh TARGET [SECONDS]; targets:"
  ls "$ROOT/fuzz/corpus"
  [ $# -ge 1 ] && exit 0 || exit 2
fi
TARGET=$1
SECONDS_=${2:-600}
BIN="$BUILD_DIR/fuzz/$TARGET"
CORPUS="$ROOT/fuzz/corpus/$TARGET"
[ -d "$CORPUS" ] || { echo "fuzz.sh: no corpus $CORPUS (see --list)" >&2; exit 2; }
[ -x "$BIN" ] || { echo "fuzz.sh: $BIN is not built; run scripts/test-sanitizers.sh first" >&2; exit 2; }
WORK=${TOLVI_FUZZ_WORK:-$(mktemp -d)}
mkdir -p "$WORK"
echo "fuzz.sh: $TARGET for $SECONDS_ s; new inputs in $WORK"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$ROOT/scripts/sanitizer/lsan.supp:print_suppressions=0}"
export QT_QPA_PLATFORM=offscreen
exec "$BIN" -max_total_time="$SECONDS_" -print_final_stats=1 "$WORK" "$CORPUS"
