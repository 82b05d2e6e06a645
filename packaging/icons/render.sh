#!/usr/bin/env bash
# Renders the scalable icon into the PNG sizes that the install rules ship, for
# desktops that do not draw SVG icons. Run it after changing the SVG; with
# --check it only reports whether the PNGs are still the SVG's rendering.
# Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail

sizes=(16 24 32 48 64 128 256 512)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
check=false
[ "${1:-}" = --check ] && check=true

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
stale=0
for size in "${sizes[@]}"; do
    png="$here/hicolor/${size}x${size}/apps/quillory.png"
    rsvg-convert --width "$size" --height "$size" "$here/hicolor/scalable/apps/quillory.svg" \
        --output "$scratch/quillory.png"
    if "$check"; then
        if ! cmp -s "$scratch/quillory.png" "$png"; then
            echo "stale or missing: $png (run $0)" >&2
            stale=1
        fi
    else
        mkdir -p "$(dirname "$png")"
        mv "$scratch/quillory.png" "$png"
    fi
done
exit "$stale"
