#!/usr/bin/env bash
# Starts ten runs of scripts/xvfb-run.sh at once, as a parallel test run
# does, and checks that each has a display of its own that answers. Under
# xvfb-run -a two runs could take one display number: the second run's
# server failed and the run went on with the first one's display, which
# went away when the first run ended ("no display").
set -uo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
out="$(mktemp -d "${TMPDIR:-/tmp}/tavrin-xvfb-check.XXXXXX")" || exit 1
trap 'rm -rf "$out"' EXIT
for i in $(seq 10); do
  # Each holds its display a moment, so that the runs overlap.
  "$top/scripts/xvfb-run.sh" sh -c 'xdpyinfo >/dev/null && echo "$DISPLAY" && sleep 1' >"$out/$i" 2>&1 &
done
wait
status=0
for i in $(seq 10); do
  display="$(cat "$out/$i")"
  case "$display" in
    :[0-9]*) ;;
    *) echo "run $i had no display that answered: $display"; status=1 ;;
  esac
done
shared="$(cat "$out"/* | sort | uniq -d)"
[ -z "$shared" ] || { echo "runs shared the displays $shared"; status=1; }
[ "$status" -eq 0 ] && echo "ten runs at once, ten displays: $(cat "$out"/* | sort -V | tr '\n' ' ')"
exit "$status"
