#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# The soak with faults: SALES sales (default 10,000) through checkout against
# the sandbox with a fifth of the requests failing and the network switched
# off and on, then synchronisation until both queues are empty; prints the
# report (sales made, accepted, duplicated by a lost answer, left in queues,
# peak RSS, run time). Needs root for the network namespace; without it the
# network is switched through the connectivity override.
#   scripts/soak.sh [SALES] [--seed N]
# Builds tolvi_soak and the sandbox first (TOLVI_SOAK_NO_BUILD=1 skips that).
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${TOLVI_BUILD_DIR:-build}
if [ -z "${TOLVI_SOAK_NO_BUILD:-}" ]; then
  cmake --build "$BUILD_DIR" --target tolvi_soak tolvi-sandbox >/dev/null
fi
SALES=${1:-10000}
[ $# -gt 0 ] && shift
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
export TOLVI_SANDBOX="$PWD/$BUILD_DIR/sandbox/tolvi-sandbox" TOLVI_SOURCE_DIR="$PWD" TOLVI_TEST_HOME="$home"
export XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache"
./tests/soak/in_soak_network.sh "$PWD/$BUILD_DIR/tests/soak/tolvi_soak" "$SALES" "$@"
