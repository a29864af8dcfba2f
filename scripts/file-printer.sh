#!/usr/bin/env bash
# Gives the prefix of ./run.sh its printer once: "Tavrin File Printer", Wine's
# PostScript driver with scripts/printer/Tavrin.ppd, made the default
# printer. Each job it prints lands in FOLDER as a PostScript file with a
# PDF beside it (scripts/printer/print-job.sh). Printers of the system's
# own printing (CUPS) are listed beside it by Wine itself.
# Usage: file-printer.sh PREFIX FOLDER
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
prefix="$(realpath -m "$1")"
folder="$(realpath -m "$2")"
marker="$prefix/.tavrin-printer"
[ -f "$marker" ] && [ "$(cat "$marker")" = "$folder" ] && exit 0
mkdir -p "$folder"
# The spooler runs the command with /bin/sh; quoted, the paths may hold
# spaces.
quote() { printf "'%s'" "${1//\'/\'\\\'\'}"; }
command="$(quote "$top/scripts/printer/print-job.sh") $(quote "$folder")"
WINEPREFIX="$prefix" WINEDEBUG=-all "$top/build/wine/shell/INSTPRN.EXE" "$top/scripts/printer/Tavrin.ppd" "$command" \
  </dev/null
echo "$folder" >"$marker"
