#!/usr/bin/env bash
# Lays out the program folder dist/: the executable, its html/ files, its font rules, the page
# and glyph folders, and the two dictionary files (built when missing or older than the tool).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"
dist="$root/dist"
mkdir -p "$dist/html" "$dist/tmp" "$dist/hanzi" "$dist/fontconfig"
cp -f "$build/app/qingwu" "$dist/qingwu"
# The variant add-on lies beside the program; its pages come from dist/variants/, which the
# dictionary tool writes.
cp -f "$build/variant-addon/qingwu-variants" "$dist/qingwu-variants"
# The command-line recogniser and the handwriting models (the 手写 window reads them too).
cp -f "$build/qingwu-handwriting/qingwu-handwriting" "$dist/qingwu-handwriting"
mkdir -p "$dist/handwriting"
cp -f "$build/handwriting/medians.model" "$build/handwriting/shape.model" "$dist/handwriting/"
cp -f "$root"/html/* "$dist/html/" 2>/dev/null || true
# The face rules the program loads at start, whoever runs it.
cp -f "$root/platform/fontconfig/qingwu.conf" "$dist/fontconfig/qingwu.conf"

tool="$build/tools/qingwu-makedict"
if [[ -x "$tool" ]]; then
    # The tool also draws zi2/ (pictures of the image-only characters) and lays out the
    # stroke-order animation under html/ (library and strokes/). It writes its completion stamp
    # last, so a build that was stopped half-way (killed, out of space) is done again.
    stamp="$dist/dictionary.complete"
    if [[ ! -f "$stamp" || "$tool" -nt "$stamp" || ! -f "$dist/hanzi.dbx" || ! -f "$dist/hanzidb.dbx" \
        || ! -d "$dist/zi2" || ! -d "$dist/html/strokes" || ! -f "$dist/variants/variants.txt" ]]; then
        sources="$build/sources"
        "$root/scripts/fetch-sources.sh" "$sources"
        # Glyph pictures drawn from an earlier dictionary may belong to other ids; the program
        # draws again what it misses.
        rm -f "$dist"/hanzi/*.png
        "$tool" --sources "$sources" --out "$dist"
    fi
elif [[ ! -f "$dist/hanzi.dbx" || ! -f "$dist/hanzidb.dbx" ]]; then
    echo "The dictionary tool is not built yet: writing the small sample dictionary."
    "$build/tests/fixture/make_sample_dictionary" "$dist"
fi
