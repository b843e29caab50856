#!/usr/bin/env bash
# Trains the handwriting model from the stroke medians and writes it, xz-compressed, to
# handwriting/model/medians.model.xz, a build input: the build unpacks it beside the program.
#
#   tools/handwriting/train-model.sh [build dir]     (default: build/, after scripts/build.sh)
#
# handwriting-train draws every character with medians (9,574) COPIES times, distorted by
# InkDistorter with SEED (the benchmark's test copies use another seed), and fits one linear
# scorer per character against the characters of one stroke fewer, the same and one more
# (MulticlassTrainer). The stroke counts are split between four processes, each training the
# counts it keeps together with their rivals; their files are then joined. About 4 minutes of
# processor time in all at the defaults below.
#
# The weights are then rounded to BITS bits of mantissa (handwriting-round-model), which moves
# no ranking measurably and lets xz pack the file in about half the size.
#
# Settings (environment): COPIES (default 8), EPOCHS (default 5), SEED (default 1), BITS
# (default 9).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build}
trainer="$build/tools/handwriting/handwriting-train"
medians="$build/sources/hanzi-writer-data"
out="$root/handwriting/model/medians.model.xz"
COPIES=${COPIES:-8}
EPOCHS=${EPOCHS:-5}
SEED=${SEED:-1}
BITS=${BITS:-9}

command -v xz >/dev/null || { echo "$0: xz is missing (apt-get install xz-utils)" >&2; exit 1; }
[[ -x "$trainer" ]] || { echo "$0: build handwriting-train first (scripts/build.sh)" >&2; exit 1; }
rounder="$build/tools/handwriting/handwriting-round-model"
[[ -x "$rounder" ]] || { echo "$0: build handwriting-round-model first (scripts/build.sh)" >&2; exit 1; }
"$root/scripts/fetch-sources.sh" "$build/sources" >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/handwriting-train.XXXXXX")
trap 'rm -rf "$work"' EXIT
started=$SECONDS
# trained range, kept range: every kept count has its rivals (one more, one fewer) in its range.
parts=("1-9 1-8" "8-11 9-10" "10-13 11-12" "12-999 13-999")
pids=()
for i in "${!parts[@]}"; do
    read -r trained kept <<<"${parts[$i]}"
    nice -n 10 "$trainer" --medians "$medians" --out "$work/$i.model" --copies "$COPIES" --epochs "$EPOCHS" \
        --seed "$SEED" --strokes "$trained" --keep "$kept" 2>"$work/$i.log" &
    pids+=($!)
done
for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
        cat "$work/$i.log" >&2
        exit 1
    fi
    sed "s/^/part $i: /" "$work/$i.log"
done
# One header line, then every part's groups.
{
    head -n 1 "$work/0.model"
    for i in "${!parts[@]}"; do tail -n +2 "$work/$i.model"; done
} >"$work/joined.model"
"$rounder" "$work/joined.model" "$work/medians.model" "$BITS"
mkdir -p "$(dirname "$out")"
xz -9 -T1 -c "$work/medians.model" >"$out"
echo "$out: $(stat -c %s "$out") bytes ($(stat -c %s "$work/medians.model") unpacked), trained in" \
    "$((SECONDS - started)) s"
