#!/usr/bin/env bash
# Configures and builds one flavour: native (portable core and its tests) or
# wine (the program and its window tests), or bench (the benchmarks, native,
# optimised, no sanitizers). Usage: scripts/build.sh native|wine|bench
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
flavour="$1"
dir="$top/build/$flavour"
jobs="$(nproc)"
args=(-DTAVRIN_FLAVOUR="$flavour" -DCMAKE_BUILD_TYPE=Debug)
targets=()
if [ "$flavour" = bench ]; then
  args=(-DTAVRIN_FLAVOUR=native -DTAVRIN_SANITIZE=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo)
  targets=(--target btrieve_bench viewsort_bench)
fi
if [ "$flavour" = wine ]; then
  args+=(-DCMAKE_C_COMPILER=winegcc -DCMAKE_CXX_COMPILER=wineg++)
fi
cmake -S "$top" -B "$dir" "${args[@]}" >/dev/null
cmake --build "$dir" -j"$jobs" "${targets[@]}"
