#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ (or $VK_ASAN_BUILD_DIR), and
# runs every test headless there. Any sanitizer finding fails its test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VK_ASAN_BUILD_DIR:-$root/build-asan}
"$root/scripts/deps.sh"
VK_BUILD_DIR=$build "$root/scripts/build.sh" -DVK_WERROR=ON -DVK_SANITIZE=ON -DVK_BUILD_BENCH=OFF "$@"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$build" && ctest --output-on-failure -j"$(nproc)"
