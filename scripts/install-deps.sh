#!/usr/bin/env bash
# Installs what building, running and testing need and what is not there yet (Debian 12).
# Safe to run again. The program carries its own font rules and loads them itself.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git
    qt6-base-dev qt6-webengine-dev qt6-webchannel-dev qt6-translations-l10n libgl-dev
    qt6-httpserver-dev qt6-websockets-dev
    libsqlcipher-dev sqlcipher libssl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb openbox
    fontconfig libfontconfig-dev fonts-lxgw-wenkai fonts-arphic-ukai fonts-arphic-uming fonts-cns11643-kai
    fonts-hanazono fonts-noto-cjk fonts-dejavu-core fonts-babelstone-han
    unicode-data rime-data-stroke rime-data-wubi rime-data-cangjie5
    nodejs npm bzip2 unzip xz-utils
    libzinnia-dev zinnia-utils tegaki-zinnia-simplified-chinese libeigen3-dev
    espeak-ng
    dpkg-dev desktop-file-utils appstream lintian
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

# Earlier versions copied the font rules into the current user's fontconfig folder; that copy
# made faces depend on who ran the program, so it goes (only ours, recognised by its content).
home_dir=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
old_rules="${XDG_CONFIG_HOME:-$home_dir/.config}/fontconfig/conf.d/60-qingwu.conf"
if [[ -f "$old_rules" ]] && grep -q '<family>KaiXinSong</family>' "$old_rules"; then
    rm -f "$old_rules"
fi
