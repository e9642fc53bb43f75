#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Installs what is missing, builds, starts the sandbox backend with its demo
# restaurant and opens tolvi against it. Closing the window stops both.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh tolvi tolvi-sandbox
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

# A receipt printer without hardware: the virtual thermal printer writes each
# printed page as a PNG file. Port 9100 when it is free, else any free port.
PAGES=${TOLVI_PRINTER_PAGES:-$BUILD_DIR/printer-pages}
PRINTER_LOG="$BUILD_DIR/virtual-printer.log"
PRINTER_PORT=""
for port in "${TOLVI_PRINTER_PORT:-9100}" 0; do
  "$BUILD_DIR/sandbox/virtual_printer/tolvi-virtual-printer" --port "$port" --out "$PAGES" >"$PRINTER_LOG" 2>&1 &
  PRINTER_PID=$!
  for _ in $(seq 1 50); do
    PRINTER_PORT=$(sed -n 's/^listening on \([0-9]*\)$/\1/p' "$PRINTER_LOG" | head -n 1)
    [ -n "$PRINTER_PORT" ] && break
    kill -0 $PRINTER_PID 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$PRINTER_PORT" ] && break
  kill $PRINTER_PID 2>/dev/null || true
done
if [ -n "$PRINTER_PORT" ]; then
  trap 'kill $SANDBOX_PID $PRINTER_PID 2>/dev/null || true' EXIT INT TERM
  echo "run: virtual thermal printer at 127.0.0.1:$PRINTER_PORT, pages written to $PAGES/"
  echo "run: to print there: More > Printer Settings: Thermal printing; Thermal printer: Network printer 127.0.0.1:$PRINTER_PORT"
else
  echo "run: the virtual thermal printer did not start; see $PRINTER_LOG" >&2
fi
"$BUILD_DIR/src/tolvi" --backend-url "$URL" "$@"
