#!/usr/bin/env bash
# Redraws the PNG images from their SVG sources in src/ at twice their size (needs
# rsvg-convert, from librsvg2-bin). Only needed after changing a source.
set -euo pipefail
cd "$(dirname "$0")"
for source in src/*.svg; do
  name=$(basename "$source" .svg)
  rsvg-convert --zoom 2 --output "$name.png" "$source"
done
