#!/usr/bin/env bash
# Starts the built program in the prefix of ./run.sh, on the given database
# or the sample one, on the display it is given. Usage: start.sh [DATABASE]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
export WINEPREFIX="$top/build/wine/wineprefix" WINEDEBUG=-all
"$top/scripts/wine-prefix.sh" "$WINEPREFIX"
program="$top/build/wine/shell/TAVRIN.EXE"
# The program takes a Windows path; a Unix one is turned into its Z: form.
database="${1:-$top/build/wine/samples/SAMPLE/SAMPLE.DDF}"
if [ -e "$database" ] || [[ "$database" == /* ]]; then
  database="$(winepath -w "$database" 2>/dev/null || printf '%s' "$database")"
fi
exec "$program" "$database"
