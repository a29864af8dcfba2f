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
exec "$program" "$database"
