#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Builds the Debian package and checks it as installed: unpacked into a
# fresh root with dpkg -x, the installed tolvi answers --version and --help,
# starts against the installed tolvi-sandbox with the offscreen platform,
# reads its assets from the installed share/tolvi (not from the source tree)
# and draws the login screen, also on a first run without a backend address.
# The desktop entry and the AppStream metadata must validate, and the
# package must declare its dependencies.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR=${TOLVI_BUILD_DIR:-build}

fail() { echo "check-package: $*" >&2; exit 1; }

DEB=$(./scripts/package.sh | tail -n 1)
[ -f "$DEB" ] || fail "no package built"
case "$DEB" in */tolvi_*_amd64.deb) ;; *) fail "unexpected package name $DEB" ;; esac

WORK=$(mktemp -d)
SANDBOX_PID=""
cleanup() {
  [ -n "$SANDBOX_PID" ] && kill "$SANDBOX_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT INT TERM
ROOT="$WORK/root"
dpkg -x "$DEB" "$ROOT"

# What the package declares and holds.
DEPENDS=$(dpkg-deb -f "$DEB" Depends)
for dep in libqt6widgets6 libqt6network6 libqt6keychain1 qt6-qpa-plugins libqt6sql6-sqlite libsecret-1-0 fonts-noto-core fonts-dejavu-core; do
  echo "$DEPENDS" | grep -q "$dep" || fail "Depends lacks $dep: $DEPENDS"
done
VERSION=$(dpkg-deb -f "$DEB" Version)
for f in usr/bin/tolvi usr/bin/tolvi-sandbox usr/share/tolvi/assets/images/logo.png \
         usr/share/tolvi/assets/fonts/NotoSansArabic-Regular.ttf usr/share/tolvi/assets/svgs/email.svg \
         usr/share/applications/org.tolvi.Tolvi.desktop usr/share/metainfo/org.tolvi.Tolvi.metainfo.xml \
         usr/share/icons/hicolor/512x512/apps/org.tolvi.Tolvi.png usr/share/doc/tolvi/copyright; do
  [ -e "$ROOT/$f" ] || fail "missing /$f"
done
# The copyright file in Debian's machine-readable format: the project's
# licence for every file, the fonts under their own, and each licence named
# in a Files paragraph either explained there or in a stand-alone paragraph.
COPYRIGHT="$ROOT/usr/share/doc/tolvi/copyright"
head -n 1 "$COPYRIGHT" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
  fail "the copyright file is not in the machine-readable format"
awk '/^Files: \*$/ { star = 1; next } star && /^License:/ { print; exit }' "$COPYRIGHT" | grep -q '^License: Apache-2.0$' ||
  fail "the copyright file does not give Apache-2.0 for Files: *"
grep -q '^ On Debian systems, the complete text of the Apache License, Version 2.0' "$COPYRIGHT" ||
  fail "the copyright file does not point to the Apache licence text"
for font in fonts/arial.ttf fonts/NotoSans-\* fonts/NotoSansArabic-\*; do
  grep -q "^Files: .*usr/share/tolvi/assets/$font" "$COPYRIGHT" || fail "the copyright file does not list $font"
done
awk '
  /^License: / { name = substr($0, 10); explained = 0; pending = name; next }
  pending != "" && /^ / { explained = 1; next }
  pending != "" { if (explained) ok[pending] = 1; else used[pending] = 1; pending = "" }
  END { if (pending != "" && explained) ok[pending] = 1; else if (pending != "") used[pending] = 1
        for (n in used) if (!(n in ok)) { print n; bad = 1 } exit bad }' "$COPYRIGHT" >/dev/null ||
  fail "the copyright file names a licence it never gives"
grep -q 'Apache License' "$ROOT/usr/share/doc/tolvi/ASSET-LICENSES.md" ||
  fail "the installed asset licences do not name the Apache License"

file -b "$ROOT/usr/bin/tolvi" | grep -q '^ELF 64-bit' || fail "/usr/bin/tolvi is not a 64-bit program"
desktop-file-validate "$ROOT/usr/share/applications/org.tolvi.Tolvi.desktop"
appstreamcli validate --no-net "$ROOT/usr/share/metainfo/org.tolvi.Tolvi.metainfo.xml"

# The installed programs, in a home of their own.
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share"
export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8
mkdir -p "$HOME"
TOLVI="$ROOT/usr/bin/tolvi"
[ "$("$TOLVI" --version)" = "tolvi $VERSION" ] || fail "--version does not say tolvi $VERSION"
"$TOLVI" --help | grep -q -- "--backend-url URL" || fail "--help does not name --backend-url"

"$ROOT/usr/bin/tolvi-sandbox" --port 0 --data "$WORK/sandbox" >"$WORK/sandbox.log" 2>&1 &
SANDBOX_PID=$!
URL=""
for _ in $(seq 1 100); do
  URL=$(sed -n 's/^listening on \(http[^ ]*\)$/\1/p' "$WORK/sandbox.log" | head -n 1)
  [ -n "$URL" ] && break
  sleep 0.1
done
[ -n "$URL" ] || fail "the installed sandbox did not start: $(cat "$WORK/sandbox.log")"

# Draws the login screen into $1 with the remaining arguments; checks the
# picture and that the assets came from the installed folder.
draw_login() {
  shot=$1; shift
  data="$WORK/data-$(basename "$shot" .png)"
  timeout 60 "$TOLVI" --data-dir "$data" --screenshot "$shot" "$@" >"$WORK/run.log" 2>&1 ||
    fail "tolvi did not draw the login screen ($*): $(tail -n 20 "$WORK/run.log")"
  file -b "$shot" | grep -q '^PNG image data' || fail "$shot is not a PNG picture"
  [ "$(stat -c %s "$shot")" -gt 10000 ] || fail "$shot is nearly empty"
  grep -q "assets from $ROOT/usr/share/tolvi\$" "$data/logs/tolvi.log" ||
    fail "the assets were not read from the installed folder: $(grep 'assets from' "$data/logs/tolvi.log" || true)"
}
draw_login "$WORK/login.png" --backend-url "$URL"
draw_login "$WORK/first-run.png"
if [ -n "${TOLVI_PACKAGE_SHOTS:-}" ]; then
  mkdir -p "$TOLVI_PACKAGE_SHOTS" && cp "$WORK/login.png" "$WORK/first-run.png" "$TOLVI_PACKAGE_SHOTS/"
fi
echo "check-package: $(basename "$DEB") installs and starts: login screen drawn from /usr/share/tolvi"
