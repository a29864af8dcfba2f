#!/usr/bin/env bash
# Checks the README's two commands as a new user meets them: a Debian
# bookworm chroot with only its base system, a clean clone of one branch,
# then ./test.sh and ./run.sh as root. Needs root. The chroot is kept between
# runs, so only its first run starts without our packages (the clone is new
# each time). The check runs in namespaces of its own, so its mounts, X
# servers and Wine processes never meet this machine's.
# Usage: scripts/fresh-check.sh CHROOT [BRANCH]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
root="$(realpath -m "$1")"
branch="${2:-$(git -C "$top" rev-parse --abbrev-ref HEAD)}"
case "$root/" in
  "$top"/*) echo "The chroot must lie outside the repository." >&2; exit 2 ;;
esac

# The mirror is this machine's own.
mirror=""
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  mirror="$(awk '/^URIs:/ { print $2; exit }' "$f")"
  [ -n "$mirror" ] && break
done
if [ -z "$mirror" ] && [ -f /etc/apt/sources.list ]; then
  mirror="$(awk '$1 == "deb" { print $2; exit }' /etc/apt/sources.list)"
fi
[ -n "$mirror" ] || { echo "No Debian mirror in this machine's apt sources." >&2; exit 2; }

if ! command -v debootstrap >/dev/null; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq </dev/null
  apt-get install -y -qq --no-install-recommends debootstrap </dev/null
fi
if [ ! -f "$root/.base-ready" ]; then
  echo "Making a bookworm chroot in $root"
  debootstrap bookworm "$root" "$mirror"
  touch "$root/.base-ready"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && grep -q '^URIs:.*debian' "$f" && cp "$f" "$root/etc/apt/sources.list.d/"
done
[ -n "$(ls "$root"/etc/apt/sources.list.d/*.sources 2>/dev/null)" ] && rm -f "$root/etc/apt/sources.list"

rm -rf "$root/root/tavrin"
git clone -q --branch "$branch" "$top" "$root/root/tavrin"
echo "Cloned branch $branch at $(git -C "$root/root/tavrin" log --oneline -1)"

# in_chroot NET COMMAND...: runs COMMAND in the clone, in a mount and process
# namespace of its own (and a network one unless NET is "net": X servers
# listen on abstract sockets, which a network namespace keeps apart).
in_chroot() {
  local net=(-n)
  [ "$1" = net ] && net=()
  shift
  unshare -m -p -f "${net[@]}" --propagation private env -i \
    PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root TERM=dumb LANG=C.UTF-8 \
    bash -c '
      set -e
      r="$1"; shift
      mount -t proc proc "$r/proc"
      mount -t sysfs sysfs "$r/sys"
      mount -t tmpfs tmpfs "$r/dev/shm" 2>/dev/null || { mkdir -p "$r/dev/shm"; mount -t tmpfs tmpfs "$r/dev/shm"; }
      mkdir -p "$r/dev/pts"
      mount -t devpts -o newinstance,ptmxmode=0666 devpts "$r/dev/pts"
      mount --bind "$r/dev/pts/ptmx" "$r/dev/ptmx"
      mount -t tmpfs tmpfs "$r/tmp"
      exec chroot "$r" bash -c "cd /root/tavrin && \"\$@\"" bash "$@"
    ' bash "$root" "$@"
}

status=0
echo "== deps (with network)"
in_chroot net ./scripts/deps.sh || status=1
if [ $status -eq 0 ]; then
  echo "== ./test.sh"
  in_chroot - ./test.sh || status=1
  echo "== ./run.sh"
  in_chroot - tests/smoke/run-check.sh nodisplay || status=1
fi
echo "fresh-check: $([ $status -eq 0 ] && echo passed || echo FAILED)"
exit $status
