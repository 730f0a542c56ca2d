#!/usr/bin/env bash
# ean128 beside Zint's own command on the same GS1 data, interleaved runs,
# medians with their spread (compare.py). Not a test: run it by hand after a
# Release build, on a quiet machine.
#   bench/cli/run.sh [BUILD_DIR] [RUNS]
# 1. one run of one label as text: the start-up scripts pay once per label;
# 2. 1,000 PNG labels to files, one batch;
# 3. 100,000 lines to character codes, one batch (cat of the file: the floor).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
runs=${2:-21}
ean128=$(cd "$build" && pwd)/cli/ean128
[ -x "$ean128" ] || { echo "no $ean128: build first" >&2; exit 2; }
command -v zint >/dev/null || { echo "zint is not installed (scripts/install-deps)" >&2; exit 2; }
compare=$here/compare.py

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$here/make_lines.py" 1000 > "$work/1000.txt"
/usr/bin/python3 "$here/make_lines.py" 100000 > "$work/100000.txt"
label='(01)09501101530003(17)260131(10)ABC123'

# Both commands must accept every line, or the comparison means nothing.
"$ean128" --format codes --batch "$work/100000.txt" > "$work/ean128.out"
zint --barcode=GS1_128 --gs1parens --batch --dump --input="$work/100000.txt" > /dev/null 2> "$work/zint.err"
[ "$(wc -l < "$work/ean128.out")" -eq 100000 ] || { echo "ean128 gave the wrong line count" >&2; exit 1; }
[ ! -s "$work/zint.err" ] || { echo "zint complained:" >&2; head -3 "$work/zint.err" >&2; exit 1; }

echo "== one label as text (goal: time ratio at most 1.5, peak ratio at most 2)"
"$compare" --runs "$runs" --name-a "ean128 (text)" --name-b "zint --dump" \
  --a "exec '$ean128' '$label'" \
  --b "exec zint --barcode=GS1_128 --gs1parens --dump -d '$label'"

echo "== 1,000 PNG labels to files (goal: time ratio at most 1.5)"
"$compare" --runs "$(( (runs + 2) / 3 ))" --warmup 1 --name-a "ean128 -f png -b" --name-b "zint --batch PNG" \
  --setup "rm -rf '$work/e' '$work/z'; mkdir '$work/e' '$work/z'" \
  --a "exec '$ean128' --format png --output '$work/e/label-%d.png' --batch '$work/1000.txt'" \
  --b "exec zint --barcode=GS1_128 --gs1parens --batch --input='$work/1000.txt' --filetype=PNG -o '$work/z/~~~~.png'"

echo "== 100,000 lines to codes (goal: time ratio at most 0.167, i.e. 6x faster)"
"$compare" --runs "$(( (runs + 2) / 3 ))" --warmup 1 --name-a "ean128 -f codes -b" --name-b "zint --batch --dump" \
  --a "exec '$ean128' --format codes --batch '$work/100000.txt'" \
  --b "exec zint --barcode=GS1_128 --gs1parens --batch --dump --input='$work/100000.txt'"
"$compare" --runs "$(( (runs + 2) / 3 ))" --warmup 1 --name-a "ean128 -f codes -b" --name-b "cat (floor)" \
  --a "exec '$ean128' --format codes --batch '$work/100000.txt'" \
  --b "exec cat '$work/100000.txt'"

echo "== GS1's checks on those 100,000 lines (goal: time ratio at most 1.33)"
"$compare" --runs "$(( (runs + 2) / 3 ))" --warmup 1 --name-a "ean128 -f codes -b" --name-b "ean128 --lint=off" \
  --a "exec '$ean128' --format codes --batch '$work/100000.txt'" \
  --b "exec '$ean128' --lint=off --format codes --batch '$work/100000.txt'"
