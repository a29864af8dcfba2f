#!/usr/bin/env bash
# Starts the built program in the prefix of ./run.sh, on the given database
# or the sample one, on the display it is given. Usage: start.sh [DATABASE]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
export WINEPREFIX="$top/build/wine/wineprefix" WINEDEBUG=-all
"$top/scripts/wine-prefix.sh" "$WINEPREFIX"
# Its printer: every job becomes a file in build/wine/print-jobs. Without it
# the program still starts; printing then says that there is no printer.
"$top/scripts/file-printer.sh" "$WINEPREFIX" "$top/build/wine/print-jobs" ||
  echo "start.sh: the printer of the prefix could not be installed." >&2
program="$top/build/wine/shell/TAVRIN.EXE"
# The program takes a Windows path; a Unix one is given in its Z: form (Z:
# is the root folder in every prefix). Not through winepath: the Wine server
# it starts stays a few seconds after it, and the program would join that
# server with whatever display winepath had.
database="${1:-$top/build/wine/samples/SAMPLE/SAMPLE.DDF}"
if [ -e "$database" ] || [[ "$database" == /* ]]; then
  database="Z:$(realpath -ms "$database" | tr / '\\')"
fi
# Wine waits up to 2 s for a window manager each time it hides a window
# (every dialog that closes, the frame at File > Exit): on a display without
# one (Xvfb) the small one runs beside the program and goes when it ends.
# Where a manager runs already it cannot take the display and ends at once.
# Its default font is not among Xvfb's own; "fixed" is built into the server.
if command -v evilwm >/dev/null; then
  evilwm -fn fixed >/dev/null 2>&1 &
  trap 'kill '"$!"' 2>/dev/null' EXIT
fi
status=0
"$program" "$database" || status=$?
exit "$status"
