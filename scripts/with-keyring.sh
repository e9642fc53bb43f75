#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Runs a command with a private session bus and an unlocked Secret Service
# (gnome-keyring) in a fresh HOME, so credential-store tests use the real
# thing without touching the user's keyring. The command's exit code passes
# through.
set -eu
export HOME="${TOLVI_KEYRING_HOME:-$(mktemp -d)}"
export XDG_DATA_HOME="$HOME/.local/share"
export XDG_CONFIG_HOME="$HOME/.config"
# The keyring's control socket lives in the runtime folder: a private one,
# so that two runs side by side (or a desktop's own keyring) never meet.
export XDG_RUNTIME_DIR="$HOME/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
exec dbus-run-session -- sh -c '
  echo | gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null || exit 90
  until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true"; do sleep 0.05; done
  KPID=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.GetConnectionUnixProcessID string:org.freedesktop.secrets | awk "/uint32/{print \$2}")
  "$@"; rc=$?; kill "$KPID" 2>/dev/null; exit $rc' sh "$@"
