#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Installs the Debian 12 packages that the build, the tests, the sandbox
# backend and the benchmarks need. Quick when everything is there already.
set -eu

PACKAGES="
  build-essential cmake ninja-build pkg-config git curl ca-certificates clang-format ccache lld
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-connectivity-dev qt6-httpserver-dev qt6-tools-dev qt6-l10n-tools
  libqt6sql6-sqlite libsqlite3-dev qtkeychain-qt6-dev libsecret-1-0 qcoro-qt6-dev nlohmann-json3-dev libqrcodegencpp-dev
  gnome-keyring libsecret-tools dbus dbus-x11 fonts-noto-core fonts-dejavu-core
  zbar-tools poppler-utils qpdf xvfb xauth iproute2 util-linux procps xdg-utils
  desktop-file-utils appstream dpkg-dev file
  cups cups-daemon cups-client
  clang-14 libfuzzer-14-dev
  python3-dbusmock
"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

if [ -z "$missing" ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing:$missing"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing
