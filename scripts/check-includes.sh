#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Fails when a file includes a header of a layer above its own:
#   src/core      may include core only (no feature, no application);
#   src/features  may include core and features, never the application;
#   data, domain and state holders (tolvi_features) include no page or
#   widget of a feature and no core control (those live in tolvi_ui).
#   A feature's presentation/printing folder (the dispatch to printers) is
#   tolvi_ui, as its pages and widgets are.
set -eu
cd "$(dirname "$0")/.."
status=0
report() {
  echo "check-includes: $1"
  echo "$2" | sed 's/^/  /'
  status=1
}

hits=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"(features|app)/' src/core || true)
[ -z "$hits" ] || report "the core includes a feature or the application:" "$hits"

hits=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"app/' src/features || true)
[ -z "$hits" ] || report "a feature includes the application:" "$hits"

hits=$(find src/core src/features -name '*.h' -o -name '*.cpp' | grep -vE '/(pages|widgets|ui)/|/presentation/printing/' |
  xargs grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"]*/(pages|widgets|ui)/' 2>/dev/null || true)
[ -z "$hits" ] || report "data, domain or a state holder includes a screen or a control:" "$hits"

[ "$status" -eq 0 ] && echo "check-includes: every include goes down the layers"
exit "$status"
