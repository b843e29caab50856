#!/usr/bin/env bash
# Builds the Debian package qingwu_<version>_<arch>.deb into the repository's root: installs what
# is missing, builds, lays out dist/ (with the dictionary) and packs it with CPack.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
"$root/scripts/layout-dist.sh"
(cd "$root/build" && cpack -G DEB -B "$root/build/package" >/dev/null)
deb=$(ls -t "$root"/build/package/qingwu_*.deb | head -n 1)
cp -f "$deb" "$root/"
echo "Built $(basename "$deb"): apt-get install ./$(basename "$deb")"
