#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Fails when a C++ file of the project does not follow .clang-format.
# `scripts/check-format.sh --fix` formats them instead. One clang-format per
# batch of files, two batches at a time.
set -eu
cd "$(dirname "$0")/.."
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests bench sandbox fuzz cmake -name '*.cpp' -o -name '*.h')
if [ "${1:-}" = "--fix" ]; then
  echo "$files" | xargs clang-format -i
  exit 0
fi
# clang-format names each file that differs in its "file:line:col: error"
# lines; the batches' exit codes are not needed.
bad=$(echo "$files" | xargs -n 100 -P "${TOLVI_JOBS:-2}" sh -c 'clang-format --dry-run -Werror "$@" 2>&1 || true' sh |
  sed -n 's/^\([^: ]*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if [ -n "$bad" ]; then
  echo "check-format: these files do not follow .clang-format (scripts/check-format.sh --fix):"
  echo "$bad" | sed 's/^/  /'
  exit 1
fi
echo "check-format: every C++ file follows .clang-format"
