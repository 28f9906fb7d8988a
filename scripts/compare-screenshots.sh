#!/usr/bin/env bash
# Compares two folders of screenshots (scripts/screenshots.sh writes them),
# picture by picture: says which are identical, which differ (how many pixels,
# and where), and which are in one folder only. For each pair that differs it
# writes BEFORE | AFTER | DIFFERENCE side by side into OUT (default
# build/screenshot-differences). Exits 1 when any picture differs or is missing.
#
#   scripts/compare-screenshots.sh BEFORE AFTER [OUT]
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 BEFORE AFTER [OUT]" >&2
  exit 2
fi
before=$1
after=$2
out=${3:-build/screenshot-differences}
"$(dirname "$0")/setup.sh" imagemagick

mkdir -p "$out"
status=0
identical=0
for picture in "$before"/*.png "$after"/*.png; do
  name=$(basename "$picture")
  [ -e "$out/.seen-$name" ] && continue
  touch "$out/.seen-$name"
  if [ ! -e "$before/$name" ] || [ ! -e "$after/$name" ]; then
    echo "only in $( [ -e "$before/$name" ] && echo "$before" || echo "$after"): $name"
    status=1
    continue
  fi
  # compare prints the number of differing pixels and exits 1 when there are any.
  pixels=$(compare -metric AE "$before/$name" "$after/$name" null: 2>&1 || true)
  if [ "$pixels" = "0" ]; then
    identical=$((identical + 1))
    continue
  fi
  where=$(convert "$before/$name" "$after/$name" -compose difference -composite -trim -format '%wx%h%X%Y' info: 2>/dev/null || echo "size differs")
  echo "differs: $name: $pixels pixels in $where"
  convert "$before/$name" "$after/$name" \
    \( "$before/$name" "$after/$name" -compose difference -composite -auto-level \) +append "$out/$name"
  status=1
done
rm -f "$out"/.seen-*
echo "$identical identical"
exit $status
