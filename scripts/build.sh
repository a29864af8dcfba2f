#!/usr/bin/env bash
# Configures and builds one flavour: native (portable core and its tests) or
# wine (the program and its window tests). Usage: scripts/build.sh native|wine
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
flavour="$1"
dir="$top/build/$flavour"
jobs="$(nproc)"
args=(-DTAVRIN_FLAVOUR="$flavour" -DCMAKE_BUILD_TYPE=Debug)
if [ "$flavour" = wine ]; then
  args+=(-DCMAKE_C_COMPILER=winegcc -DCMAKE_CXX_COMPILER=wineg++)
fi
cmake -S "$top" -B "$dir" "${args[@]}" >/dev/null
cmake --build "$dir" -j"$jobs"
