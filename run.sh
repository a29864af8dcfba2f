#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it, on the given
# database or, without one, on the sample database that the build makes.
# Without a display it runs under Xvfb.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
"$top/scripts/deps.sh"
"$top/scripts/build.sh" wine >/dev/null
export WINEPREFIX="$top/build/wine/wineprefix" WINEDEBUG=-all
"$top/scripts/wine-prefix.sh" "$WINEPREFIX"
program="$top/build/wine/shell/TAVRIN.EXE"
# The program takes a Windows path; a Unix one is turned into its Z: form.
database="${1:-$top/build/wine/samples/SAMPLE/SAMPLE.DDF}"
if [ -e "$database" ] || [[ "$database" == /* ]]; then
  database="$(winepath -w "$database" 2>/dev/null || printf '%s' "$database")"
fi
args=("$database")
if [ -n "${DISPLAY:-}" ]; then
  exec "$program" "${args[@]}"
fi
echo "No display: running under Xvfb." >&2
exec xvfb-run -a -s "-screen 0 1024x768x24" "$program" "${args[@]}"
