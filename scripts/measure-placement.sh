#!/bin/sh
# Where the tool windows open under a real window manager (openbox on Xvfb), on a laptop screen
# and on a larger one at scale 1.5: runs the placement test in both settings and prints its
# table (screen, scale, window, frame, place). Needs a build (scripts/build.sh) first.
set -eu
cd "$(dirname "$0")/.."
test_program=build/tests/placement/tst_placement
[ -x "$test_program" ] || { echo "build first: $test_program is missing" >&2; exit 1; }
export QT_QPA_PLATFORM=xcb QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --no-sandbox --disable-background-networking"
status=0
run() {
    out=$(env "$@" "$test_program" --window-manager componentPickerBesideMainWindow radicalPickerBesideMainWindow \
        handwritingPadBesideMainWindow variantWindowWithinScreen 2>&1) || status=1
    printf '%s\n' "$out" | grep -E '^(QINFO|FAIL|PASS|Totals)' | sed -e 's/^QINFO *: *[^ ]* *//' || true
}
echo "screen | scale | window | frame | place | on screen"
run QINGWU_TEST_SCREEN=1366x768 QT_SCALE_FACTOR=1
run QINGWU_TEST_SCREEN=1600x1000 QT_SCALE_FACTOR=1.5
exit $status
