# SPDX-License-Identifier: Apache-2.0
# Sourced by the scripts that run the sanitizer build's programs (the suite
# and the fuzz runs), from the tree's root. Faults in our code abort the
# program; leaks inside system libraries that are not ours to fix are listed,
# one reason each, in the suppression file. Values already set are kept.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$(pwd)/scripts/sanitizer/lsan.supp:print_suppressions=0}"
