#!/usr/bin/env bash
# Refreshes the README pictures in docs/: both tabs of the configuration
# window, the motor test window after two jogs, and vktrace's picture of
# those jogs. The windows run under Xvfb on a machine of their own
# (scripts/screenshots/VELKOR.INI) and the simulated port.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VK_BUILD_DIR:-$root/build}
"$root/scripts/deps.sh" --screenshots
[ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target vkshots vktrace velkor numfield input32 vk_program_data

work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display nobody uses.
display=""
for n in $(seq 90 99); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "no free X display between :90 and :99" >&2; exit 1; }
Xvfb ":$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

cp "$root/scripts/screenshots/VELKOR.INI" "$work/VELKOR.INI"
DISPLAY=":$display" QT_QPA_PLATFORM=xcb LANG=C.UTF-8 VK_PORT=sim VK_SIMPORT_DIR="$work/port" \
  "$build/docs/vkshots" "$work/VELKOR.INI" "$root/docs"
"$build/vksetup/vktrace" --ini "$root/scripts/screenshots/VELKOR.INI" "$work/port/simport.trace" \
  --png "$root/docs/vktrace-jog.png"
echo "pictures written to $root/docs"
