#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# The licence line at the top of every source file of the project's own.
#   scripts/spdx.sh                 adds it where it is missing
#   scripts/spdx.sh --check         lists the files without it, fails if any
#   ... [--root DIR]                works on another tree (the check's own test)
# C++ files take "// SPDX-License-Identifier: Apache-2.0" as their first line;
# shell, Python and CMake files "# ..." as their first line, or their second
# after a "#!" line.
set -eu
MODE=add
ROOT=$(cd "$(dirname "$0")/.." && pwd)
while [ $# -gt 0 ]; do
  case "$1" in
    --check) MODE=check ;;
    --root) shift; ROOT=$(cd "$1" && pwd) ;;
    *) echo "usage: scripts/spdx.sh [--check] [--root DIR]" >&2; exit 2 ;;
  esac
  shift
done
cd "$ROOT"
TAG="SPDX-License-Identifier: Apache-2.0"

sources() {
  for dir in src sandbox tests bench fuzz scripts cmake .ci; do
    [ -d "$dir" ] || continue
    find "$dir" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.sh' \
      -o -name '*.py' -o -name '*.cmake' -o -name 'CMakeLists.txt' -o -path '.ci/*' \)
  done
  [ -f CMakeLists.txt ] && echo CMakeLists.txt
  return 0
}

# The comment mark of a file: // for C and C++, # for the rest.
mark() {
  case "$1" in
    *.cpp | *.h | *.hpp | *.c) echo "//" ;;
    *) echo "#" ;;
  esac
}

has_line() {
  head -n 2 "$1" | grep -q -F "$(mark "$1") $TAG"
}

if [ "$MODE" = check ]; then
  # One pass over every file: the names of those whose first two lines lack
  # the tag (the comment mark is not checked here, only by the adding mode).
  # shellcheck disable=SC2046
  missing=$(sources | LC_ALL=C sort | xargs awk -v tag="$TAG" '
    FNR == 1 { if (name != "" && !ok) print name; name = FILENAME; ok = 0 }
    FNR <= 2 && index($0, tag) { ok = 1 }
    END { if (name != "" && !ok) print name }')
  if [ -n "$missing" ]; then
    echo "check-spdx: these files lack the line \"$TAG\" (scripts/spdx.sh adds it):"
    for f in $missing; do echo "  $f"; done
    exit 1
  fi
  echo "check-spdx: every source file carries the licence line"
  exit 0
fi

for f in $(sources | LC_ALL=C sort); do
  has_line "$f" && continue
  line="$(mark "$f") $TAG"
  tmp="$f.spdx.$$"
  if head -n 1 "$f" | grep -q '^#!'; then
    { head -n 1 "$f"; echo "$line"; tail -n +2 "$f"; } > "$tmp"
  else
    { echo "$line"; cat "$f"; } > "$tmp"
  fi
  # Keep the file's mode (scripts stay executable).
  chmod --reference="$f" "$tmp"
  mv "$tmp" "$f"
  echo "spdx: added to $f"
done
