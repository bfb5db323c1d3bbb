#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, runs every test
# headless; then the same suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer (scripts/test_sanitized.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VK_BUILD_DIR:-$root/build}
"$root/scripts/deps.sh"
VK_BUILD_DIR=$build "$root/scripts/build.sh" -DVK_WERROR=ON
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")
exec "$root/scripts/test_sanitized.sh"
