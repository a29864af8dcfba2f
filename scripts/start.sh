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
# Without a window manager (Xvfb) Wine waits two seconds for each window it
# hides, for a manager that never answers: File > Exit hides the question
# and the frame, four seconds before the program ends. There the program
# runs inside a Wine desktop window as large as the screen, whose windows
# Wine hides at once. The prefix's registry changes only when the choice does.
desktop=""
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
  desktop="$(xdpyinfo 2>/dev/null | awk '/dimensions:/ { print $2; exit }')"
fi
mark="$WINEPREFIX/.tavrin-desktop"
if [ "$(cat "$mark" 2>/dev/null)" != "$desktop" ]; then
  if [ -n "$desktop" ]; then
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Tavrin /f >/dev/null 2>&1 || true
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Tavrin /d "$desktop" /f >/dev/null 2>&1 || true
  else
    wine reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f >/dev/null 2>&1 || true
  fi
  echo "$desktop" >"$mark"
fi
program="$top/build/wine/shell/TAVRIN.EXE"
# The program takes a Windows path; a Unix one is given in its Z: form (Z:
# is the root folder in every prefix). Not through winepath: the Wine server
# it starts stays a few seconds after it, and the program would join that
# server with whatever display winepath had.
database="${1:-$top/build/wine/samples/SAMPLE/SAMPLE.DDF}"
if [ -e "$database" ] || [[ "$database" == /* ]]; then
  database="Z:$(realpath -ms "$database" | tr / '\\')"
fi
exec "$program" "$database"
