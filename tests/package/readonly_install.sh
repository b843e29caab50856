#!/usr/bin/env bash
# Unpacks the package into a temporary root, makes it read-only, and starts the installed program
# headless as an ordinary user with a search for 江: the entry page must appear under that user's
# cache folder, and nothing may be written anywhere outside the user's home.
#
#   tests/package/readonly_install.sh qingwu_<version>_<arch>.deb
#
# Needs root (to make the user and to run the program as that user).
set -euo pipefail
deb=$(realpath "$1")
user=qingwu-check
work=$(mktemp -d)
program_pid=
cleanup() {
    [[ -z "$program_pid" ]] || kill "$program_pid" 2>/dev/null || true
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "readonly_install: $*" >&2; exit 1; }

id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
chmod 755 "$work"
dpkg-deb -x "$deb" "$work/root"
chmod -R a-w "$work/root"
folder="$work/root/opt/qingwu"
[[ -x "$folder/qingwu" ]] || fail "the package holds no /opt/qingwu/qingwu"

home="$work/home"
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
chown -R "$user" "$home"

# Everything the user writes is the user's: after the run, no file of theirs made since this
# stamp may lie outside home.
touch "$work/stamp"
runuser -u "$user" -- env -i HOME="$home" XDG_RUNTIME_DIR="$home/runtime" PATH=/usr/bin:/bin \
    QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 \
    sh -c 'cd "$1" && exec ./qingwu 江' sh "$folder" >"$work/program.log" 2>&1 &
program_pid=$!

pages="$home/.cache/qingwu/tmp"
found=
for _ in $(seq 1 240); do
    if [[ -d "$pages" ]] && grep -lq '江' "$pages"/*.html 2>/dev/null; then
        found=yes
        break
    fi
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.5
done
kill "$program_pid" 2>/dev/null || true
wait "$program_pid" 2>/dev/null || true
program_pid=
if [[ -z "$found" ]]; then
    cat "$work/program.log" >&2
    fail "no entry page of 江 under $pages"
fi

outside=$(find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path "$home" \) -prune -o \
    -user "$user" -newer "$work/stamp" -print 2>/dev/null || true)
[[ -z "$outside" ]] || fail "the program wrote outside the user's home: $outside"
echo "readonly_install: 江's page is in $pages; nothing was written outside $home"
