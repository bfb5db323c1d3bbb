#!/usr/bin/env bash
# Unpacks the package into a scratch root (dpkg -x), checks what it holds,
# starts the installed vksetup offscreen as an unprivileged user with a home
# of its own, asks it to end (SIGTERM, the normal shutdown) and checks that
# the shutdown saved ~/.config/vksetup/VELKOR.INI and left the program
# folder alone. Bounded in time throughout.
set -euo pipefail
deb=$(ls "$1"/vksetup_*.deb)
scratch=$(mktemp -d /tmp/vk-package-XXXXXX)
pid=""
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
  chmod -R u+w "$scratch" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "package_install: $*" >&2; exit 1; }

chmod 755 "$scratch"
root=$scratch/root
dpkg -x "$deb" "$root"
program=$root/usr/lib/vksetup

for f in usr/bin/vksetup usr/bin/vktrace usr/lib/vksetup/vksetup usr/lib/vksetup/vktrace \
         usr/lib/vksetup/libvelkor.so usr/lib/vksetup/libinput32.so \
         usr/lib/vksetup/vkregistry.ini usr/lib/vksetup/lang/Francais.lng \
         lib/udev/rules.d/70-vksetup-parport.rules \
         lib/udev/rules.d/70-vksetup-latency.rules \
         usr/share/applications/org.vksetup.vksetup.desktop \
         usr/share/metainfo/org.vksetup.vksetup.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/org.vksetup.vksetup.svg \
         usr/share/icons/hicolor/48x48/apps/org.vksetup.vksetup.png \
         usr/share/doc/vksetup/copyright; do
  [ -e "$root/$f" ] || fail "the package lacks /$f"
done
[ "$(readlink "$root/usr/bin/vksetup")" = ../lib/vksetup/vksetup ] || fail "/usr/bin/vksetup is no link into the program folder"
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "Depends lacks the Qt libraries: $(dpkg-deb -f "$deb" Depends)"

# The user: nobody when we are root (root may write anywhere, so the program
# would keep its configuration beside itself); ourselves otherwise, with the
# program folder made read-only as an installed one is.
home=$scratch/home
mkdir -p "$home"
run_as=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody:nogroup "$home"
  run_as=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
else
  chmod -R a-w "$root/usr"
fi
touch "$scratch/started"
sleep 1  # file times have one-second steps on some file systems

env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
    VK_PORT=sim VK_SIMPORT_DIR="$home/port" \
    "${run_as[@]}" "$root/usr/bin/vksetup" >"$scratch/out.txt" 2>&1 &
pid=$!

# The configuration folder appears once the program has chosen it, after it
# listens for the termination request.
config=$home/.config/vksetup
for _ in $(seq 300); do
  [ -d "$config" ] && break
  kill -0 "$pid" 2>/dev/null || fail "vksetup ended on its own: $(cat "$scratch/out.txt")"
  sleep 0.1
done
[ -d "$config" ] || fail "vksetup did not choose $config within 30 s"
sleep 1  # as a user would, let the window come up; an earlier request would be kept
ini=$config/VELKOR.INI
[ -e "$ini" ] && touch -d '2000-01-01' "$ini"  # a seeded copy: the save must renew it

kill -TERM "$pid"
for _ in $(seq 300); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "vksetup did not end within 30 s of SIGTERM"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "vksetup ended with status $status: $(cat "$scratch/out.txt")"

[ -f "$ini" ] || fail "no $ini after the shutdown"
[ "$ini" -nt "$scratch/started" ] || fail "$ini was not written by the shutdown"
for key in '^\[Bloc\]' '^Marge inferieure=' '^\[Port\]' '^LPT=' '^\[Projet\]' '^Machine='; do
  grep -q "$key" "$ini" || fail "$ini lacks $key: $(cat "$ini")"
done
# A shipped default configuration is where the first run starts from.
if [ -f "$program/VELKOR.INI" ]; then
  for key in X1_Avance X1_Sens Y2_Avance Y2_Sens; do
    shipped=$(grep -m1 "^$key=" "$program/VELKOR.INI" | tr -d '\r' || true)
    mine=$(grep -m1 "^$key=" "$ini" | tr -d '\r' || true)
    [ "$shipped" = "$mine" ] || fail "$key: shipped '$shipped', first run saved '$mine'"
  done
fi
changed=$(find "$root" -newer "$scratch/started" -not -type d)
[ -z "$changed" ] || fail "the run wrote into the installed files: $changed"
echo "package_install: installed vksetup saved $ini and ended"
