#!/usr/bin/env bash
# Builds the Debian package and checks it: the menu entry and the AppStream metadata validate,
# lintian finds no error, and the installed program, unpacked into a read-only root and started
# by an ordinary user, writes only under that user's home.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/package.sh"
deb=$(ls -t "$root"/qingwu_*.deb | head -n 1)

desktop-file-validate "$root/packaging/qingwu.desktop"
appstreamcli validate --no-net "$root/packaging/io.github.qingwu.qingwu.metainfo.xml"
# The warnings kept are listed, with the reason for each, in the README.
lintian --fail-on error --tag-display-limit 0 "$deb"

"$root/tests/package/readonly_install.sh" "$deb"
