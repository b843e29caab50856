#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless through CTest.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
# The browser test of the stroke-order animation draws with the real library.
"$root/scripts/fetch-sources.sh" "$root/build/sources"
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
ctest --test-dir "$root/build" --output-on-failure -j"$(nproc)"
# The Debian package: built from the laid-out program folder, validated, and installed into a
# read-only root for an ordinary user.
"$root/scripts/check-package.sh"
