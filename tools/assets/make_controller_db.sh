#!/usr/bin/env bash
# Regenerates assets/controllers/gamecontrollerdb.txt from the SDL controller database
# that Debian's openmw-data package ships. SDL adds every mapping it is given whatever
# its platform field, so a Windows or Mac line could shadow the Linux one of the same
# device: only the Linux mappings are kept. Of those, only the devices that the SDL
# installed here (the game's libsdl2) does not map itself: the database's line would
# replace SDL's own, often newer, mapping (unmapped_controllers.py).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# apt drops privileges for the download; a fresh temporary folder must let it write.
chmod 0777 "$work"
(cd "$work" && apt-get download -q openmw-data=0.47.0-3 >/dev/null)
dpkg -x "$work"/openmw-data_*.deb "$work/x"
db="$work/x/etc/openmw/gamecontrollerdb.txt"
out="$root/assets/controllers/gamecontrollerdb.txt"
mkdir -p "$(dirname "$out")"
sdl_version="$(dpkg-query -W -f='${Version}' libsdl2-2.0-0)"
{
  grep -E '^# (Game Controller DB|Source)' "$db"
  echo "# Linux mappings only, taken from Debian's openmw-data 0.47.0-3,"
  echo "# of devices that SDL $sdl_version does not map itself"
  grep -E ',platform:Linux,?$' "$db" | python3 "$root/tools/assets/unmapped_controllers.py"
} > "$out"
echo "$(grep -vc '^#' "$out") mappings in $out"
