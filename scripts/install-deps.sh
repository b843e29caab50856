#!/usr/bin/env bash
# Installs what building, running and testing need and what is not there yet (Debian 12),
# and the font aliases for the current user. Safe to run again.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(
    build-essential cmake ninja-build pkg-config git
    qt6-base-dev qt6-webengine-dev qt6-webchannel-dev qt6-translations-l10n libgl-dev
    qt6-httpserver-dev qt6-websockets-dev
    libsqlcipher-dev sqlcipher
    libgtest-dev libgmock-dev libbenchmark-dev
    fontconfig fonts-lxgw-wenkai fonts-arphic-ukai fonts-arphic-uming fonts-cns11643-kai
    fonts-hanazono fonts-noto-cjk fonts-dejavu-core fonts-babelstone-han
    unicode-data rime-data-stroke rime-data-wubi rime-data-cangjie5
    nodejs npm bzip2 unzip
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    # A command already on the PATH (node and npm from elsewhere) is good enough.
    if [[ "$status" != "install ok installed" ]] && ! { [[ "$p" == nodejs ]] && command -v node >/dev/null; } \
        && ! { [[ "$p" == npm ]] && command -v npm >/dev/null; }; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo=()
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Font aliases: the program asks for "KaiXinSong", "楷体", "宋体" and "Tahoma" by name.
home_dir=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
conf_dir="${XDG_CONFIG_HOME:-$home_dir/.config}/fontconfig/conf.d"
mkdir -p "$conf_dir"
if ! cmp -s "$root/scripts/fontconfig/60-qingwu.conf" "$conf_dir/60-qingwu.conf"; then
    cp "$root/scripts/fontconfig/60-qingwu.conf" "$conf_dir/60-qingwu.conf"
    fc-cache -f >/dev/null 2>&1 || true
fi
