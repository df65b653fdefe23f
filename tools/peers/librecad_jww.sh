#!/usr/bin/env bash
# Opens a JWW file in LibreCAD (its "Jww Drawing (*.jww)" open filter; its
# command line takes DXF only) under Xvfb and saves it as DXF, for python3-ezdxf
# to check. It drives the GUI with xdotool, so it is not run in CI.
# Usage: tools/peers/librecad_jww.sh IN.jww OUT.dxf
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 IN.jww OUT.dxf" >&2; exit 2; }
for tool in librecad:librecad Xvfb:xvfb xdotool:xdotool; do
  command -v "${tool%%:*}" >/dev/null || { echo "missing ${tool%%:*}: apt-get install ${tool##*:}" >&2; exit 3; }
done
/usr/bin/python3 -c 'import ezdxf' 2>/dev/null || echo "note: apt-get install python3-ezdxf to check OUT.dxf" >&2
in=$(realpath "$1")
out=$(realpath -m "$2")
rm -f "$out"
home=$(mktemp -d)
trap 'kill $lc $xvfb 2>/dev/null || true; rm -rf "$home"' EXIT
mkdir -p "$home/.config/LibreCAD"
printf '[Startup]\nFirstLoad=0\n' >"$home/.config/LibreCAD/LibreCAD.conf"
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
HOME=$home DISPLAY=$display librecad >/dev/null 2>&1 &
lc=$!
export DISPLAY=$display
win=""
for _ in $(seq 60); do
  win=$(xdotool search --onlyvisible --name LibreCAD 2>/dev/null | head -1 || true)
  [ -n "$win" ] && break
  sleep 0.5
done
[ -n "$win" ] || { echo "LibreCAD did not start" >&2; exit 4; }
sleep 2
xdotool windowactivate --sync "$win" 2>/dev/null || true
key() { xdotool key --clearmodifiers "$@"; sleep 0.7; }
# Open: the filter list is the last field; End picks its last entry, Jww.
key ctrl+o
sleep 1
key Tab End shift+Tab
xdotool type --delay 20 "$in"
key Return
sleep 3
# Save as DXF.
key alt+f
key a
sleep 1
xdotool type --delay 20 "$out"
key Return
sleep 2
key Return   # a confirmation, if one comes
for _ in $(seq 20); do
  [ -s "$out" ] && break
  sleep 0.5
done
[ -s "$out" ] || { echo "no DXF written" >&2; exit 5; }
echo "$out"
