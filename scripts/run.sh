#!/bin/sh
# Installs what is missing, builds, starts the sandbox backend with its demo
# restaurant and opens tolvi against it. Closing the window stops both.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
BUILD_DIR=${TOLVI_BUILD_DIR:-build}
DATA=${TOLVI_SANDBOX_DATA:-$BUILD_DIR/sandbox-data}
mkdir -p "$DATA"
LOG="$BUILD_DIR/sandbox.log"

"$BUILD_DIR/sandbox/tolvi-sandbox" --port "${TOLVI_SANDBOX_PORT:-0}" --data "$DATA" >"$LOG" 2>&1 &
SANDBOX_PID=$!
trap 'kill $SANDBOX_PID 2>/dev/null || true' EXIT INT TERM

URL=""
for _ in $(seq 1 100); do
  URL=$(sed -n 's/^listening on \(http[^ ]*\)$/\1/p' "$LOG" | head -n 1)
  [ -n "$URL" ] && break
  sleep 0.1
done
if [ -z "$URL" ]; then
  echo "run: the sandbox backend did not start; see $LOG" >&2
  exit 1
fi
echo "run: sandbox backend at $URL (demo cashier: see README.md)"
"$BUILD_DIR/src/tolvi" --backend-url "$URL" "$@"
