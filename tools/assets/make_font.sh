#!/usr/bin/env bash
# Regenerates assets/fonts/slabo27px.ttf and OFL.txt from the npm package
# @fontsource/slabo-27px, which ships the face only as web fonts split by script: the
# latin and latin-ext WOFF subsets are unpacked and merged back into one TrueType file
# (latin-ext brings the letters of key names on Central European keyboards).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

npm pack --silent @fontsource/slabo-27px@5.3.0 --pack-destination "$work" >/dev/null
tar -xzf "$work"/fontsource-slabo-27px-*.tgz -C "$work"
mkdir -p "$root/assets/fonts"
python3 "$root/tools/assets/woff_to_ttf.py" "$root/assets/fonts/slabo27px.ttf" \
  "$work/package/files/slabo-27px-latin-400-normal.woff" \
  "$work/package/files/slabo-27px-latin-ext-400-normal.woff"
cp "$work/package/LICENSE" "$root/assets/fonts/OFL.txt"
