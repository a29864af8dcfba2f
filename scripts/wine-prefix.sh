#!/usr/bin/env bash
# Creates the Wine prefix of a build tree once, with the raster fonts the
# program expects ("MS Sans Serif", "Courier").
# Usage: wine-prefix.sh PREFIX [desktop]
# "desktop" (the window tests' template) puts every window inside one Wine
# desktop window: Xvfb has no window manager, and Wine would otherwise wait
# for one each time a window is shown or hidden.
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
if [ "${2:-}" = desktop ]; then
  "$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1 || true
  "$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1 || true
fi
wineserver -w || true
touch "$prefix/.tavrin-ready"
