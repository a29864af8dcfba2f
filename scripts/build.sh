#!/usr/bin/env bash
# Configures and builds one flavour: native (portable core and its tests) or
# wine (the program and its window tests), or bench (the benchmarks, native,
# optimised, no sanitizers). Usage: scripts/build.sh native|wine|bench
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
flavour="$1"
dir="$top/build/$flavour"
# TAVRIN_JOBS limits the build when several trees build on one machine.
jobs="${TAVRIN_JOBS:-$(nproc)}"
args=(-DTAVRIN_FLAVOUR="$flavour" -DCMAKE_BUILD_TYPE=Debug)
targets=()
if [ "$flavour" = bench ]; then
  args=(-DTAVRIN_FLAVOUR=native -DTAVRIN_SANITIZE=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo)
  targets=(--target btrieve_bench viewsort_bench dx_bench rebuild_bench reportrun_bench formmove_bench list_bench)
fi
if [ "$flavour" = wine ]; then
  # Full paths: a bare name that is not in the command path leaves CMake
  # without a compiler and with a message that does not say why.
  for tool in C:winegcc CXX:wineg++; do
    path="$(command -v "${tool#*:}")" || {
      echo "build.sh: ${tool#*:} is not in the command path; scripts/deps.sh installs it." >&2
      exit 1
    }
    args+=(-DCMAKE_"${tool%%:*}"_COMPILER="$path")
  done
fi
cmake -S "$top" -B "$dir" "${args[@]}" >/dev/null
cmake --build "$dir" -j"$jobs" "${targets[@]}"
