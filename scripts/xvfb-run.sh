#!/usr/bin/env bash
# Runs a command under an Xvfb display of its own and ends the display with
# it. The X server chooses a free display number itself (-displayfd) and
# says which once it accepts connections, so runs that start at once never
# take the same number: xvfb-run -a chose one by looking for lock files, two
# runs could choose the same, and the one whose server then failed went on
# without a display. The cookie of the display is in an authority file of
# the run's own folder, written for whatever number the server chooses; the
# number is also in that folder's file "display".
# Usage: xvfb-run.sh [-s "server arguments"] command [arguments...]
set -uo pipefail
server=(-screen 0 1024x768x24)
if [ "${1:-}" = -s ]; then
  read -ra server <<<"$2"
  shift 2
fi
dir="$(mktemp -d "${TMPDIR:-/tmp}/tavrin-xvfb.XXXXXX")" || exit 1
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
# An entry of family "wild" with no display number: any display of this
# machine. The name is "MIT-MAGIC-COOKIE-1" in hex.
touch "$dir/auth"
echo "ffff 0000  0000  0012 4d49542d4d414749432d434f4f4b49452d31 0010 $(mcookie)" |
  xauth -q -f "$dir/auth" nmerge - || exit 1
: >"$dir/display"
Xvfb -displayfd 3 "${server[@]}" -nolisten tcp -auth "$dir/auth" 3>"$dir/display" 2>"$dir/log" </dev/null &
xvfb=$!
number=""
for ((tries = 0; tries < 300; tries++)); do
  # The number is written whole, with its newline, when the server is ready.
  if [ "$(tail -c 1 "$dir/display" | od -An -c | tr -d ' ')" = '\n' ]; then
    number="$(head -1 "$dir/display")"
    break
  fi
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$number" ]; then
  echo "xvfb-run.sh: Xvfb did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi
DISPLAY=":$number" XAUTHORITY="$dir/auth" "$@"
