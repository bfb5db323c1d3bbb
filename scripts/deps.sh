#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing.
# With --screenshots, also what scripts/screenshots.sh needs (Xvfb); other
# arguments are more packages (scripts/fuzz.sh adds clang).
set -euo pipefail
pkgs=(build-essential cmake ninja-build pkg-config qt6-base-dev libgl-dev
      libgtest-dev libgmock-dev libbenchmark-dev libhidapi-dev libudev-dev
      dpkg-dev lintian appstream desktop-file-utils librsvg2-bin)
for arg in "$@"; do
  case $arg in
    --screenshots) pkgs+=(xvfb) ;;
    *) pkgs+=("$arg") ;;
  esac
done
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
