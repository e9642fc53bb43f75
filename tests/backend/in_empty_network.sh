#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Runs a program in a new network namespace where only the loopback
# interface exists (brought up so that local servers are reachable).
# Exit code 77 (skipped) when this machine does not allow it; in CI (the CI
# variable set) that is a failure instead.
skip() {
  case "${CI:-}" in
    "" | 0 | false) echo "SKIP: $1"; exit 77 ;;
    *) echo "FAIL: missing in CI (this test would be skipped elsewhere): $1"; exit 1 ;;
  esac
}
if ! command -v unshare >/dev/null 2>&1 || ! command -v ip >/dev/null 2>&1; then
  skip "unshare or ip is not installed"
fi
if ! unshare --net true 2>/dev/null; then
  skip "unshare --net is not permitted here (needs root or unprivileged user namespaces)"
fi
exec unshare --net sh -c 'ip link set lo up || exit 1; exec "$@"' sh "$@"
