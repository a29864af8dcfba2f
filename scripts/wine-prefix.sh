#!/usr/bin/env bash
# Creates the Wine prefix of a build tree once, with the raster fonts the
# program expects ("MS Sans Serif", "Courier"). Usage: wine-prefix.sh PREFIX
set -euo pipefail
prefix="$1"
[ -f "$prefix/.tavrin-ready" ] && exit 0
export WINEPREFIX="$prefix" WINEDEBUG=-all
mkdir -p "$prefix"
wine="${TAVRIN_WINE_BIN:-wine}"
"$wine" wineboot -i </dev/null >/dev/null 2>&1 || true
wineserver -w || true
fonts="$prefix/drive_c/windows/Fonts"
mkdir -p "$fonts"
for f in sserife.fon coure.fon; do
  for d in /usr/share/wine/fonts /usr/lib/wine/fonts; do
    [ -f "$d/$f" ] && cp "$d/$f" "$fonts/" && break
  done
done
touch "$prefix/.tavrin-ready"
