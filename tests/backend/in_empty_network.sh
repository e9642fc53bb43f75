#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Runs a program in a new network namespace where only the loopback
# interface exists (brought up so that local servers are reachable).
# Exit code 77 (skipped) when this machine does not allow it.
if ! command -v unshare >/dev/null 2>&1 || ! command -v ip >/dev/null 2>&1; then
  echo "SKIP: unshare or ip is not installed"
  exit 77
fi
if ! unshare --net true 2>/dev/null; then
  echo "SKIP: unshare --net is not permitted here (needs root or unprivileged user namespaces)"
  exit 77
fi
exec unshare --net sh -c 'ip link set lo up || exit 1; exec "$@"' sh "$@"
