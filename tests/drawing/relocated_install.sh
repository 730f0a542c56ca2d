#!/usr/bin/env bash
# An installed tree, moved elsewhere after installing, still writes pdf and
# eps (drawn by the program itself: no module, no library of its own) and
# the text formats, and finds its PNG module; a module moved out of the tree
# is found where EAN128_MODULE_PATH names, and without it PNG fails plainly.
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
"$ean128" --hex --format eps --output "$work/label.eps" CF3130414243
head -1 "$work/label.eps" | grep -q '^%!PS-Adobe-3.0 EPSF-3.0' || { echo "not an EPS: $work/label.eps"; exit 1; }
[ "$("$ean128" --hex --format codes CF31)" = "209 207 49 66 211" ] || { echo "codes changed"; exit 1; }
"$ean128" --hex --format png --output "$work/label.png" CF3130414243
mkdir "$work/elsewhere"
mv "$(find "$work/moved" -name ean128-png.so)" "$work/elsewhere/"
status=0
env -u EAN128_MODULE_PATH "$ean128" --hex --format png --output "$work/gone.png" CF3130414243 2>"$work/err" || status=$?
[ "$status" -eq 1 ] && grep -q 'ean128-png.so is not installed' "$work/err" || { echo "no clear failure without the module"; cat "$work/err"; exit 1; }
EAN128_MODULE_PATH=$work/elsewhere "$ean128" --hex --format png --output "$work/found.png" CF3130414243
cmp -s "$work/label.png" "$work/found.png" || { echo "the module named by EAN128_MODULE_PATH drew another PNG"; exit 1; }
echo "relocated install: pdf, eps, png and text written; EAN128_MODULE_PATH found the moved module"
