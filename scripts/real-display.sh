#!/usr/bin/env bash
# Runs a command against a real X server: Xvfb with the openbox window manager,
# on a display of its own, so that the windows can be tried as a user meets
# them (mouse, keyboard and wheel driven with xdotool, pictures taken with
# ImageMagick's import). Installs those tools when they are missing; the
# program itself needs none of them.
#
#   scripts/real-display.sh 1280x800 bash -c '
#       build/release/tallyfold & sleep 3
#       xdotool search --sync --onlyvisible --name "^Tallyfold$" windowsize --sync %@ 1280 800
#       import -window root shot.png'
#
# The server and the window manager stop when the command ends.
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 WIDTHxHEIGHT COMMAND [ARGUMENT...]" >&2
  exit 2
fi
size=$1
shift

"$(dirname "$0")/setup.sh" xvfb openbox xdotool imagemagick x11-utils

# A display number nobody holds.
display=77
while [ -e "/tmp/.X${display}-lock" ]; do display=$((display + 1)); done

Xvfb ":${display}" -screen 0 "${size}x24" -nolisten tcp &
server=$!
trap 'kill "${wm:-}" "${server}" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  if xdpyinfo -display ":${display}" >/dev/null 2>&1; then break; fi
  sleep 0.1
done
DISPLAY=":${display}" openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5

DISPLAY=":${display}" "$@"
