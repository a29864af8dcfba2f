#!/usr/bin/env bash
# Creates the Wine prefix of a build tree once, with the raster fonts the
# program expects ("MS Sans Serif", "Courier").
# Usage: wine-prefix.sh PREFIX
set -euo pipefail
prefix="$(realpath -m "$1")"
[ -f "$prefix/.tavrin-ready" ] && exit 0
export WINEPREFIX="$prefix" WINEDEBUG=-all
mkdir -p "$prefix"
wine="${TAVRIN_WINE_BIN:-wine}"
"$wine" wineboot -i </dev/null >/dev/null 2>&1 || true
wineserver -w || true
fonts="$prefix/drive_c/windows/Fonts"
mkdir -p "$fonts"
for f in sserife.fon coure.fon marlett.ttf; do
  for d in /usr/share/wine/fonts /usr/lib/wine/fonts; do
    [ -f "$d/$f" ] && cp "$d/$f" "$fonts/" && break
  done
done
# Wine draws its own window frames, so captions show even without a window
# manager (Xvfb).
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1 || true
wineserver -w || true
touch "$prefix/.tavrin-ready"
