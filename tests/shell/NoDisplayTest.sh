#!/usr/bin/env bash
# Starts the program with no display at all. It must end by itself with a
# non-zero status and say why on its error stream; it used to die of a stack
# overflow. Usage: NoDisplayTest.sh PROGRAM
set -uo pipefail
errors="$(mktemp)"
trap 'rm -f "$errors"' EXIT
env -u DISPLAY timeout 120 "$1" 2>"$errors" >/dev/null
status=$?
verdict=0
if [ "$status" -eq 0 ] || [ "$status" -eq 124 ]; then
  echo "expected a failure status, got $status" >&2
  verdict=1
fi
if ! grep -q "The program needs a display" "$errors"; then
  echo "no message about the display on the error stream" >&2
  verdict=1
fi
if grep -qi "stack overflow" "$errors"; then
  echo "the program overflowed its stack" >&2
  verdict=1
fi
cat "$errors" >&2
exit "$verdict"
