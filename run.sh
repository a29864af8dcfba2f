#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it, on the given
# database or the bundled sample. Without a display it runs under Xvfb.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
"$top/scripts/deps.sh"
"$top/scripts/build.sh" wine >/dev/null
export WINEPREFIX="$top/build/wine/wineprefix" WINEDEBUG=-all
"$top/scripts/wine-prefix.sh" "$WINEPREFIX"
program="$top/build/wine/tests/smoke/smoke.exe"
if [ -n "${DISPLAY:-}" ]; then
  exec "$program" show "$@"
fi
echo "No display: running under Xvfb." >&2
exec xvfb-run -a -s "-screen 0 1024x768x24" "$program" show "$@"
