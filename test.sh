#!/usr/bin/env bash
# Installs what is missing, builds both flavours and runs every test.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
"$top/scripts/deps.sh"
"$top/scripts/build.sh" native
"$top/scripts/build.sh" wine
jobs="$(nproc)"
status=0
"$top/scripts/format.sh" --check || status=1
ctest --test-dir "$top/build/native" --output-on-failure -j"$jobs" || status=1
# Each window test starts its own X server, wine server and desktop; more
# than a few at once only slow each other down until their waits run out.
ctest --test-dir "$top/build/wine" --output-on-failure -j4 || status=1
exit $status
