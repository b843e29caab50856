#!/usr/bin/env bash
# Trains the handwriting recogniser's shape model from the stroke medians and writes it,
# xz-compressed, to handwriting/model/shape.model.xz, a build input: the build unpacks it
# beside the stroke-by-stroke model.
#
#   tools/handwriting/train-shape.sh [build dir]     (default: build/, after scripts/build.sh)
#
# handwriting-train-shape draws every character with medians (9,574) COPIES times as learners
# draw it (LearnerHabits: InkDistorter's unevenness with SEED, then neighbouring strokes
# swapped, strokes reversed, two or three strokes run together, dense or sparse pen points),
# reads each copy's direction features and fits a linear discriminant analysis keeping
# DIMENSIONS directions (the benchmark's test copies use another seed).
#
# About 35 s of processor time at the defaults below.
#
# Settings (environment): COPIES (default 40), SEED (default 1), DIMENSIONS (default 128),
# REGULARISATION (default 0.05).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build}
trainer="$build/tools/handwriting/handwriting-train-shape"
medians="$build/sources/hanzi-writer-data"
out="$root/handwriting/model/shape.model.xz"
COPIES=${COPIES:-40}
SEED=${SEED:-1}
DIMENSIONS=${DIMENSIONS:-128}
REGULARISATION=${REGULARISATION:-0.05}

command -v xz >/dev/null || { echo "$0: xz is missing (apt-get install xz-utils)" >&2; exit 1; }
[[ -x "$trainer" ]] || { echo "$0: build handwriting-train-shape first (scripts/build.sh)" >&2; exit 1; }
"$root/scripts/fetch-sources.sh" "$build/sources" >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/handwriting-shape.XXXXXX")
trap 'rm -rf "$work"' EXIT
started=$SECONDS
nice -n 10 "$trainer" --medians "$medians" --out "$work/shape.model" --copies "$COPIES" --seed "$SEED" \
    --dimensions "$DIMENSIONS" --regularisation "$REGULARISATION"
mkdir -p "$(dirname "$out")"
xz -9e -T1 -c "$work/shape.model" >"$out"
echo "$out: $(stat -c %s "$out") bytes ($(stat -c %s "$work/shape.model") unpacked), trained in" \
    "$((SECONDS - started)) s"
