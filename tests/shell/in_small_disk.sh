#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Runs a program with a small disk of its own: a 2 MB tmpfs mounted, in a
# private mount namespace, on a new folder whose path is in
# TOLVI_SMALL_DISK; the program fills it to see what happens when the disk
# is full, and empties it to give the space back. The mount goes with the
# program. Where this machine does not allow it (no root, no unshare), the
# program runs without TOLVI_SMALL_DISK and skips those cases.
dir="${TOLVI_TEST_HOME:-${TMPDIR:-/tmp}}/small-disk"
mkdir -p "$dir" || exit 1
if command -v unshare >/dev/null 2>&1 && unshare --mount --propagation private true 2>/dev/null; then
  exec unshare --mount --propagation private sh -c '
    mount -t tmpfs -o size=2m,mode=0700 tolvi-small-disk "$0" || exit 1
    TOLVI_SMALL_DISK="$0" exec "$@"' "$dir" "$@"
fi
echo "NOTE: no private mount namespace here (needs root); the small-disk cases are skipped"
exec "$@"
