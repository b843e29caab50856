#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer (CMake option QINGWU_SANITIZE)
# into build-asan/ and runs every test headless through CTest. Any finding fails its test.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQINGWU_SANITIZE=ON -DQINGWU_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build-asan" -- -j"$(nproc)"
# The browser test needs the real stroke-drawing library, as in the plain build.
"$root/scripts/fetch-sources.sh" "$root/build-asan/sources"
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
# QtWebEngine's own new/delete mismatch is set aside in the build (platform/sanitize/); leaks
# found inside the system libraries named in platform/sanitize/lsan.supp are set aside here.
# halt_on_error makes UBSan's findings as fatal as ASan's.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/platform/sanitize/lsan.supp:print_suppressions=0}
ctest --test-dir "$root/build-asan" --output-on-failure -j"$(nproc)"
