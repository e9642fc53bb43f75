#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# The licence check itself: a tree with a source file that lacks the line
# fails and names the file; after scripts/spdx.sh adds it, the check passes,
# the shebang stays first and the script stays executable.
set -eu
SPDX=${1:?usage: spdx_check_test.sh path/to/scripts/spdx.sh}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/core" "$tree/scripts"
printf '#pragma once\n' > "$tree/src/core/a.h"
printf '// SPDX-License-Identifier: Apache-2.0\nint b;\n' > "$tree/src/core/b.cpp"
printf '#!/bin/sh\necho hi\n' > "$tree/scripts/run.sh"
chmod +x "$tree/scripts/run.sh"

fail() { echo "FAIL: $*"; exit 1; }

if out=$("$SPDX" --check --root "$tree"); then fail "the check passed a tree with two files lacking the line"; fi
echo "$out" | grep -q 'src/core/a.h' || fail "the check did not name src/core/a.h: $out"
echo "$out" | grep -q 'scripts/run.sh' || fail "the check did not name scripts/run.sh: $out"
echo "$out" | grep -q 'b.cpp' && fail "the check named b.cpp, which has the line: $out"

"$SPDX" --root "$tree" > /dev/null
"$SPDX" --check --root "$tree" > /dev/null || fail "the check still fails after scripts/spdx.sh added the lines"
[ "$(head -n 1 "$tree/src/core/a.h")" = "// SPDX-License-Identifier: Apache-2.0" ] || fail "a.h: $(head -n 1 "$tree/src/core/a.h")"
[ "$(head -n 1 "$tree/scripts/run.sh")" = "#!/bin/sh" ] || fail "run.sh lost its shebang"
[ "$(sed -n 2p "$tree/scripts/run.sh")" = "# SPDX-License-Identifier: Apache-2.0" ] || fail "run.sh: no line after the shebang"
[ -x "$tree/scripts/run.sh" ] || fail "run.sh is no longer executable"
[ "$(grep -c SPDX "$tree/src/core/b.cpp")" = 1 ] || fail "b.cpp got a second line"
echo "PASS: the licence check"
