#!/usr/bin/env bash
# An installed tree, moved elsewhere after installing, still finds its pdf
# and eps module; without the module, pdf fails with a clear message and
# the text formats are untouched.
#   relocated_install.sh CMAKE BUILD_DIR PDFINFO
set -euo pipefail
cmake=$1
build=$2
pdfinfo=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

DESTDIR=$work/stage "$cmake" --install "$build" --prefix /opt/code-ean128 >/dev/null
mv "$work/stage/opt/code-ean128" "$work/moved"
ean128=$work/moved/bin/ean128

"$ean128" --hex --format pdf --output "$work/label.pdf" CF3130414243
"$pdfinfo" "$work/label.pdf" | grep -q '^Page size:' || { echo "not a PDF: $work/label.pdf"; exit 1; }

find "$work/moved" -name ean128-vector.so -delete
status=0
"$ean128" --hex --format eps --output "$work/label.eps" CF3130414243 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || { echo "exit status $status without the module, not 1"; exit 1; }
grep -q 'the pdf and eps module ean128-vector.so is not installed' "$work/err" || { cat "$work/err"; exit 1; }
[ ! -e "$work/label.eps" ] || { echo "an EPS was written without the module"; exit 1; }
[ "$("$ean128" --hex --format codes CF31)" = "209 207 49 66 211" ] || { echo "codes changed"; exit 1; }
echo "relocated install: pdf found its module; without it, a clear failure"
