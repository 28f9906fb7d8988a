#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what lands there: the
# program, its desktop entry and its AppStream metadata, with the validators
# when they are installed.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/tallyfold"
desktop="$prefix/share/applications/org.tallyfold.Tallyfold.desktop"
metainfo="$prefix/share/metainfo/org.tallyfold.Tallyfold.metainfo.xml"
test -f "$desktop"
test -f "$metainfo"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$metainfo"
fi
echo "installed and valid"
