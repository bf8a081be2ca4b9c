#!/usr/bin/env bash
# Regenerates assets/fonts/slabo27px.ttf and OFL.txt from the npm package
# @fontsource/slabo-27px, which ships the face only as web fonts: its latin WOFF is
# unpacked back into the TrueType file it wraps.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

npm pack --silent @fontsource/slabo-27px@5.3.0 --pack-destination "$work" >/dev/null
tar -xzf "$work"/fontsource-slabo-27px-*.tgz -C "$work"
mkdir -p "$root/assets/fonts"
python3 "$root/tools/assets/woff_to_ttf.py" \
  "$work/package/files/slabo-27px-latin-400-normal.woff" "$root/assets/fonts/slabo27px.ttf"
cp "$work/package/LICENSE" "$root/assets/fonts/OFL.txt"
