#!/usr/bin/env bash
# Renders the app's icon, drawn in tolvek.svg, at the sizes desktops ask for.
# The PNGs are committed; run this after changing the drawing.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48 64 128 256 512; do
  rsvg-convert -w "$size" -h "$size" tolvek.svg -o "tolvek-$size.png"
done
