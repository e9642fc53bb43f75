#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Runs the soak (PROGRAM ARGS...) in a network namespace of its own whose only
# adapter is one end of a veth pair; the other end stays here, where the
# sandbox backend runs (TOLVI_SANDBOX is wrapped so that it starts in this
# namespace, listening on this end's address). The soak switches its network
# off and on by taking its end down and up (TOLVI_SOAK_LINK), so both the
# terminal's connectivity test and its requests see the outage.
# Where network namespaces are not permitted, the program runs as is and
# switches through the connectivity override (it says so in its report).
set -u
program=$1
shift
if [ -z "${TOLVI_SANDBOX:-}" ]; then
  echo "TOLVI_SANDBOX is not set" >&2
  exit 2
fi
tag=$$
ns=tsoak$tag
near=tsa$tag
far=tsb$tag
net=10.213.$((tag % 250)).$(( (tag / 250 % 60) * 4 ))
host_ip=${net%.*}.$(( ${net##*.} + 1 ))
soak_ip=${net%.*}.$(( ${net##*.} + 2 ))
if ! command -v ip >/dev/null 2>&1 || ! command -v nsenter >/dev/null 2>&1 || ! ip netns add "$ns" 2>/dev/null; then
  echo "network namespaces are not available here: the soak switches the network through the connectivity override"
  exec "$program" "$@"
fi
wrapper=$(mktemp -d)
cleanup() {
  ip netns del "$ns" 2>/dev/null
  ip link del "$near" 2>/dev/null
  rm -rf "$wrapper"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
ip link add "$near" type veth peer name "$far" &&
  ip link set "$far" netns "$ns" &&
  ip addr add "$host_ip/30" dev "$near" &&
  ip link set "$near" up &&
  ip -n "$ns" addr add "$soak_ip/30" dev "$far" &&
  ip -n "$ns" link set "$far" up &&
  ip -n "$ns" link set lo up || { echo "cannot set up the veth pair" >&2; exit 2; }
cat >"$wrapper/sandbox" <<WRAP
#!/bin/sh
exec nsenter --net=/proc/$$/ns/net "$TOLVI_SANDBOX" "\$@"
WRAP
chmod +x "$wrapper/sandbox"
TOLVI_SANDBOX=$wrapper/sandbox TOLVI_SOAK_LINK=$far TOLVI_SOAK_SANDBOX_HOST=$host_ip \
  ip netns exec "$ns" "$program" "$@"
