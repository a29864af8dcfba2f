#!/usr/bin/env bash
# Installs, by package name, whatever the build, the tests and ./run.sh need
# and this machine lacks, then checks that every command they call is in the
# command path: an installed package does not always put its commands there
# (Debian's wine64-tools names its compilers winegcc-stable and the like).
# Safe to run again: it only installs what is missing.
set -euo pipefail

# Libraries and data, checked by package name.
packages=(
  pkg-config
  libgtest-dev
  libsqlite3-dev
  wine64 wine64-tools libwine-dev fonts-wine libx11-dev
  ghostscript
  # Wine lists the printers of the system's printing (CUPS) through it; Wine
  # only recommends it, and recommendations are not installed here.
  libcups2
)

# Commands the build, the tests and run.sh call, with the package that puts
# each one in the command path.
commands=(
  cmake:cmake ctest:cmake make:make gcc:gcc g++:g++ git:git
  winegcc:wine wineg++:wine wrc:wine winebuild:wine
  wine:wine wineserver:wine winepath:wine
  Xvfb:xvfb xauth:xauth mcookie:util-linux
  xwininfo:x11-utils xdpyinfo:x11-utils xdotool:xdotool ps:procps
  gs:ghostscript clang-format:clang-format
  evilwm:evilwm
)

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
for c in "${commands[@]}"; do
  p="${c#*:}"
  if ! command -v "${c%%:*}" >/dev/null || ! installed "$p"; then
    [[ " ${missing[*]} " == *" $p "* ]] || missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq </dev/null
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null

hash -r
status=0
for c in "${commands[@]}"; do
  if ! command -v "${c%%:*}" >/dev/null; then
    echo "deps.sh: the command ${c%%:*} is still not in the command path after installing the package ${c#*:}." >&2
    status=1
  fi
done
exit $status
