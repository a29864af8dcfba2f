#!/usr/bin/env bash
# Runs one Winelib program under its own Xvfb display in a private copy of the
# template prefix that ctest names in WINEPREFIX, so tests running at once
# share neither a wine server nor a desktop. The copy is hard links, but for
# the registry and profile files, which Wine rewrites in place.
# The program's exit status is the test's verdict.
set -uo pipefail
template="$WINEPREFIX"
"$(dirname "$0")/wine-prefix.sh" "$template" desktop
# Beside the template: hard links need one file system, and /tmp is often
# another (a tmpfs).
prefix="$(mktemp -d "$(realpath -m "$template").run.XXXXXX")" || exit 1
cleanup() {
  WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1
  rm -rf "$prefix"
}
trap cleanup EXIT
cp -al "$template/." "$prefix/" || exit 1
(cd "$template" && find . -name '*.reg' -o -name '*.ini') | while read -r f; do
  cp --remove-destination "$template/$f" "$prefix/$f" || exit 1
done || exit 1
export WINEPREFIX="$prefix"
started=$SECONDS
"$(dirname "$0")/xvfb-run.sh" "$@" </dev/null
status=$?
# A program that ends before it writes anything leaves no other trace.
[ "$status" -eq 0 ] || echo "wine-test.sh: $(basename "$1") ended with status $status after $((SECONDS - started)) s" >&2
exit "$status"
