#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Fails when a C++ file of the project does not follow .clang-format.
# `scripts/check-format.sh --fix` formats them instead.
set -eu
cd "$(dirname "$0")/.."
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests bench sandbox -name '*.cpp' -o -name '*.h')
if [ "${1:-}" = "--fix" ]; then
  echo "$files" | xargs clang-format -i
  exit 0
fi
bad=$(for f in $files; do clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || echo "$f"; done)
if [ -n "$bad" ]; then
  echo "check-format: these files do not follow .clang-format (scripts/check-format.sh --fix):"
  echo "$bad" | sed 's/^/  /'
  exit 1
fi
echo "check-format: every C++ file follows .clang-format"
