#!/usr/bin/env bash
# The Debian package end to end: built by CPack from a build folder, checked (lintian, the
# desktop entry, the AppStream data), installed with apt into a fresh Debian 12 root made by
# debootstrap, and started there as an ordinary user against the demo site on an Xvfb display.
# The program must run in its installed mode: settings and data in the user's XDG folders,
# nothing written below /usr.
#   tests/package/install-and-run.sh BUILD_DIR
# Needs root, debootstrap, lintian, desktop-file-utils, appstream and a Debian mirror (the first one
# of this machine's apt sources, or MIRVAHS_DEBIAN_MIRROR), and runs
# only when asked with MIRVAHS_PACKAGE_TEST=1 (it downloads); exits 77 (skipped) otherwise. The debootstrapped base is kept in
# /var/cache/mirvahs-pkgtest to save the download next time; every run unpacks a fresh copy.
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)

# The machine's own Debian mirror: the first URIs of a deb822 source, else the first deb line.
apt_mirror() {
  local f uri
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    uri=$(awk 'tolower($1) == "uris:" { print $2; exit }' "$f")
    [ -n "$uri" ] && { echo "$uri"; return; }
  done
  [ -f /etc/apt/sources.list ] && awk '$1 == "deb" { sub(/\[[^]]*\]/, ""); print $2; exit }' /etc/apt/sources.list
}
mirror=${MIRVAHS_DEBIAN_MIRROR:-$(apt_mirror)}
cache=/var/cache/mirvahs-pkgtest

[ "${MIRVAHS_PACKAGE_TEST:-}" = 1 ] || { echo "SKIP: set MIRVAHS_PACKAGE_TEST=1 to run it"; exit 77; }
for tool in debootstrap lintian desktop-file-validate appstreamcli cpack Xvfb; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
[ "$(id -u)" -eq 0 ] || { echo "SKIP: needs root"; exit 77; }
[ -n "$mirror" ] || { echo "SKIP: no Debian mirror in the apt sources; set MIRVAHS_DEBIAN_MIRROR"; exit 77; }

work=$(mktemp -d /tmp/mirvahs-pkg.XXXXXX)
root="$work/root"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for m in tmp/.X11-unix dev/pts dev proc; do
    mountpoint -q "$root/$m" 2>/dev/null && umount -l "$root/$m"
  done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
step() { echo "== $* ($(date +%T))"; }

step "package"
# Brings the build (and its packaging settings) up to date first: CPack itself would not.
cmake --build "$build" >"$work/build.log" 2>&1 || { tail -30 "$work/build.log"; fail "build"; }
(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls -t "$build"/mirvahs_*.deb | head -n 1)
echo "$deb"
dpkg-deb -f "$deb" Depends

step "files of the package"
dpkg-deb -x "$deb" "$work/tree"
t="$work/tree/usr"
[ "$(readlink "$t/bin/mirvahs")" = "../lib/mirvahs/mirvahs" ] || fail "bin/mirvahs is no link to lib/mirvahs/mirvahs"
for f in lib/mirvahs/mirvahs lib/mirvahs/update share/man/man1/mirvahs.1.gz share/man/man1/update.1.gz \
         share/icons/hicolor/scalable/apps/mirvahs.svg share/doc/mirvahs/copyright; do
  [ -f "$t/$f" ] || fail "missing $f"
done
for size in 16 22 24 32 48 64 128 256; do
  [ -f "$t/share/icons/hicolor/${size}x${size}/apps/mirvahs.png" ] || fail "missing ${size}px icon"
done
desktop-file-validate "$t/share/applications/cn.mirva.mirvahs.desktop" || fail "desktop entry"
appstreamcli validate --no-net --explain "$t/share/metainfo/cn.mirva.mirvahs.metainfo.xml" || fail "AppStream data"

step "lintian"
lintian --no-tag-display-limit --info "$deb" >"$work/lintian.txt" 2>&1 || true
grep -E '^[EW]: ' "$work/lintian.txt" | sort -u || true
! grep -q '^E: ' "$work/lintian.txt" || fail "lintian reports errors"

step "fresh Debian 12 root"
if [ ! -f "$cache/bookworm-minbase.tar" ]; then
  mkdir -p "$cache"
  debootstrap --variant=minbase bookworm "$work/seed" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log"; fail "debootstrap"; }
  tar -C "$work/seed" -cf "$cache/bookworm-minbase.tar.part" . && mv "$cache/bookworm-minbase.tar.part" "$cache/bookworm-minbase.tar"
  rm -rf "$work/seed"
fi
mkdir -p "$root"
tar -C "$root" -xf "$cache/bookworm-minbase.tar"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
export DEBIAN_FRONTEND=noninteractive
chroot "$root" apt-get update -qq
chroot "$root" apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" >"$work/apt.log" 2>&1 ||
  { tail -30 "$work/apt.log"; fail "apt install"; }
chroot "$root" dpkg -s mirvahs | grep -E '^(Status|Version)'
chroot "$root" /usr/bin/mirvahs --version | grep -qx "mirvahs [0-9.]*" || fail "mirvahs --version"

step "start against the demo site"
"$build/bin/mirvahs-demo-site" --port 0 --deploy "$work/deploy.ini" --log "$work/site.log" >"$work/site.out" 2>&1 &
pids+=($!)
for _ in $(seq 200); do [ -s "$work/deploy.ini" ] && break; sleep 0.05; done
[ -s "$work/deploy.ini" ] || fail "demo site did not start"
mkdir -p "$root/etc/mirvahs"
cp "$work/deploy.ini" "$root/etc/mirvahs/deploy.ini"
chmod 644 "$root/etc/mirvahs/deploy.ini"

display=:$((200 + RANDOM % 300))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"

chroot "$root" useradd -m player
home="$root/home/player"
chroot --userspec=player:player "$root" env -i HOME=/home/player USER=player PATH=/usr/bin:/bin \
  DISPLAY="$display" LANG=C.UTF-8 /usr/bin/mirvahs >"$work/mirvahs.log" 2>&1 &
program=$!
pids+=($program)
# The start window fetches the slides: they land in the user's data folder.
for _ in $(seq 300); do [ -f "$home/.local/share/mirvahs/Data/Slide/Slide.z" ] && break; sleep 0.1; done
kill -0 "$program" 2>/dev/null || { cat "$work/mirvahs.log"; fail "the program ended"; }
[ -f "$home/.local/share/mirvahs/Data/Slide/Slide.z" ] || { cat "$work/mirvahs.log"; fail "no slides in XDG_DATA_HOME"; }
kill -TERM "$program"
for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$program" 2>/dev/null || fail "the program did not end on SIGTERM"
[ -f "$home/.config/mirvahs/mirvahs.ini" ] || { cat "$work/mirvahs.log"; fail "no settings in XDG_CONFIG_HOME"; }
# Nothing beside the installed files below /usr/lib/mirvahs.
extra=$(cd "$root" && find usr/lib/mirvahs -mindepth 1 | sed 's|^|/|' | sort | comm -23 - <(chroot "$root" dpkg -L mirvahs | sort))
[ -z "$extra" ] || fail "written into the program folder: $extra"
chroot "$root" dpkg -V mirvahs || fail "installed files changed"
echo "program log:"; cat "$work/mirvahs.log"
step "PASS"
