#!/usr/bin/env bash
# Runs one Winelib program under its own Xvfb display; the program's exit
# status is the test's verdict. WINEPREFIX and WINEDEBUG come from ctest.
set -uo pipefail
"$(dirname "$0")/wine-prefix.sh" "$WINEPREFIX"
exec xvfb-run -a -s "-screen 0 1024x768x24" "$@" </dev/null
