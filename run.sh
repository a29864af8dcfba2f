#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it, on the given
# database or, without one, on the sample database that the build makes.
# Without a display it runs under Xvfb.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
"$top/scripts/deps.sh"
"$top/scripts/build.sh" wine >/dev/null
if [ -n "${DISPLAY:-}" ]; then
  exec "$top/scripts/start.sh" "$@"
fi
echo "No display: running under Xvfb." >&2
# The whole start runs under that X server, the prefix's first start
# included: a Wine server started without a display and still running when
# the program starts would give the program no display. start.sh brings the
# window manager that Xvfb lacks.
exec "$top/scripts/xvfb-run.sh" "$top/scripts/start.sh" "$@"
