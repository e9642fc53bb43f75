#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Runs a test program on a private X server (Xvfb) with the xcb platform,
# for what the offscreen platform does not offer (opening addresses in the
# desktop's browser, windows as a desktop draws them). The screen is large
# enough for a 1920 x 1080 window, in 24-bit colour. Exit code 77 (skipped)
# when Xvfb is not installed; in CI (the CI variable set) that is a failure
# instead.
if ! command -v xvfb-run >/dev/null 2>&1; then
  case "${CI:-}" in
    "" | 0 | false) echo "xvfb-run is not installed: skipped" >&2; exit 77 ;;
    *) echo "FAIL: missing in CI (this test would be skipped elsewhere): xvfb-run is not installed" >&2; exit 1 ;;
  esac
fi
exec xvfb-run -a -s "-screen 0 1920x1200x24" env QT_QPA_PLATFORM=xcb "$@"
