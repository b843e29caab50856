#!/usr/bin/env bash
# Installs what is missing, builds, lays out dist/ and starts the program there.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
"$root/scripts/layout-dist.sh"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "Built dist/qingwu, but there is no display to show it on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "Start it from a desktop session: cd dist && ./qingwu" >&2
    exit 1
fi
cd "$root/dist"
# QtWebEngine will not start its sandbox as root.
[[ $(id -u) -ne 0 ]] || export QTWEBENGINE_DISABLE_SANDBOX=1
exec ./qingwu
