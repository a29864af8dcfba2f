#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it, on the given
# database or, without one, on the sample database that the build makes.
# Without a display it runs under Xvfb, with a small window manager.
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
# the program starts would give the program no display.
# Wine waits up to 2 s for a window manager each time a window is hidden
# (every dialog that closes): Xvfb has none, so a small one runs beside the
# program and goes when it ends. Its default font is not among Xvfb's own;
# "fixed" is built into the server.
exec "$top/scripts/xvfb-run.sh" bash -c \
  'evilwm -fn fixed >/dev/null 2>&1 & wm=$!; "$@"; status=$?; kill "$wm" 2>/dev/null; exit "$status"' \
  run.sh "$top/scripts/start.sh" "$@"
