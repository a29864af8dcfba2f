#!/usr/bin/env bash
# Formats the C++ sources the repository tracks with the tree's .clang-format.
# Usage: scripts/format.sh          rewrites every file that is not formatted
#        scripts/format.sh --check  only names them, and fails if there are any
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
mode="${1:-}"
case "$mode" in
  "" | --check) ;;
  *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac
command -v clang-format >/dev/null || {
  echo "format.sh: clang-format is not in the command path; scripts/deps.sh installs it." >&2
  exit 1
}
jobs="${TAVRIN_JOBS:-$(nproc)}"
files() { git ls-files -z -- '*.h' '*.hpp' '*.inl' '*.c' '*.cc' '*.cpp'; }
if [ "$mode" = --check ]; then
  # clang-format names each file that would change; none is the pass.
  report="$(mktemp)"
  trap 'rm -f "$report"' EXIT
  if ! files | xargs -0 -r -n 50 -P "$jobs" clang-format --style=file --dry-run -Werror 2>"$report"; then
    sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/not formatted: \1/p' "$report" | sort -u
    echo "format.sh: run scripts/format.sh to format them." >&2
    exit 1
  fi
  echo "format.sh: every source is formatted"
else
  files | xargs -0 -r -n 50 -P "$jobs" clang-format --style=file -i
fi
