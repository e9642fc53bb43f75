#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Fails when a file includes a header of a layer above its own:
#   src/core      may include core only (no feature, no application);
#   src/features  may include core and features, never the application;
#   data, domain and state holders (tolvi_features) include no page or
#   widget of a feature and no core control (those live in tolvi_ui).
#   A feature's presentation/printing folder (the dispatch to printers) is
#   tolvi_ui, as its pages and widgets are.
# And when a member of a class is defined in a layer above the one whose
# header declares the class (a link upward that no include shows): a class
# lives where its header is, with every member it declares.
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

# Inside the core (outside its ui/ and widgets/ folders), bottom up: utils;
# router and state; resources (failures); shared (records, JSON, models);
# service (HTTP, the backend's operations); helpers (the stores, the
# printers' links); printing; dependency_injection. A folder includes its own
# and the ones below, never one above: a lower folder that must reach higher
# reports upward (a signal, a callback the application connects) instead.
hits=$(find src/core -name '*.h' -o -name '*.cpp' | grep -vE '/(ui|widgets)/' |
  xargs grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"core/' 2>/dev/null | awk '
  BEGIN {
    split("utils router state resources shared service helpers printing dependency_injection", name, " ")
    split("1 2 2 3 4 5 6 7 8", rank, " ")
    for (i in name) level[name[i]] = rank[i]
  }
  {
    split($0, where, ":"); split(where[1], own, "/")
    match($0, /"core\/[a-z_]+\//); included = substr($0, RSTART + 6, RLENGTH - 7)
    if ((own[3] in level) && (included in level) && level[included] > level[own[3]])
      print where[1] ":" where[2] ": core/" own[3] " includes core/" included
  }' || true)
[ -z "$hits" ] || report "a core folder includes one above it:" "$hits"

# The layer of a file, bottom up: 1 the core, 2 a feature's data, domain and
# state holders, 3 screens, controls and printing (tolvi_ui), 4 the application.
layers() {
  sed -E '
    s#^(src/app/[^:]*)#4 \1#; t
    s#^(src/[^:]*/(pages|widgets|ui|presentation/printing)/[^:]*)#3 \1#; t
    s#^(src/features/[^:]*)#2 \1#; t
    s#^(src/[^:]*)#1 \1#'
}
# "layer name" for every class or struct a header declares with a body.
declared=$(find src -name '*.h' | xargs grep -HoE '^(class|struct) +[A-Za-z_][A-Za-z0-9_]*( +final)?( *[:{]| *$)' |
  sed -E 's/:(class|struct) +([A-Za-z0-9_]+).*/ \2/' | layers | awk '{ print $1, $3 }' | sort -u)
# "layer name file:line" for every member defined at the start of a line
# (the outermost class of the qualified name before the parenthesis).
defined=$(find src -name '*.cpp' | xargs grep -HnE '^[A-Za-z_~]' | awk '
  {
    split($0, part, ":"); where = part[1] ":" part[2]
    text = substr($0, length(where) + 2)
    if (!match(text, /[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*::~?[A-Za-z_][A-Za-z0-9_]*\(/)) next
    n = split(substr(text, RSTART, RLENGTH), name, "::")
    for (i = 1; i < n; ++i) if (name[i] ~ /^[A-Z]/) { print where, name[i]; next }
  }' | layers | awk '{ print $1, $3, $2 }')
hits=$(printf '%s\n%s\n' "$declared" "$defined" | awk '
  NF == 2 { if (!($2 in top) || $1 > top[$2]) top[$2] = $1; next }
  NF == 3 && ($2 in top) && $1 > top[$2] { print $3 ": " $2 " is declared in a lower layer than this definition" }')
[ -z "$hits" ] || report "a member is defined in a layer above its class's header:" "$hits"

[ "$status" -eq 0 ] && echo "check-includes: every include goes down the layers"
exit "$status"
