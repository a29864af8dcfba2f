#!/usr/bin/env bash
# The end of the pipe that the printer of ./run.sh's prefix writes its jobs
# into (scripts/file-printer.sh): each job, read from standard input, becomes
# a PostScript file of its own in the folder given, named by the time it was
# printed, with a PDF made from it beside it by ghostscript.
# Usage: print-job.sh FOLDER < JOB
set -uo pipefail
folder="$1"
mkdir -p "$folder"
name="job-$(date +%Y%m%d-%H%M%S)"
n=1
while [ -e "$folder/$name-$n.ps" ]; do n=$((n + 1)); done
# Written under another name first: whoever watches the folder sees only
# whole jobs.
part="$folder/.$name-$n.ps.part"
cat >"$part" && mv "$part" "$folder/$name-$n.ps"
gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sOutputFile="$folder/$name-$n.pdf" "$folder/$name-$n.ps" \
  </dev/null >/dev/null 2>&1 || rm -f "$folder/$name-$n.pdf"
