#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer (CMake option QINGWU_SANITIZE)
# into build-asan/ and runs every test headless through CTest. Any finding fails its test.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQINGWU_SANITIZE=ON -DQINGWU_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build-asan" -- -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
# Nothing is suppressed here: the one report that comes from QtWebEngine itself is set aside in
# the build (platform/sanitize/). halt_on_error makes UBSan's findings as fatal as ASan's.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$root/build-asan" --output-on-failure -j"$(nproc)"
