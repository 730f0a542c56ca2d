#!/usr/bin/env bash
# ean128 --batch against Zint's own command on the same 100,000 GS1 lines,
# with cat of the file as the floor. Prints the best of a few runs of each
# and the ratios. Not a test: run it by hand after a Release build.
#   bench/cli/run.sh [BUILD_DIR] [LINES] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
lines=${2:-100000}
runs=${3:-5}
ean128=$build/cli/ean128
[ -x "$ean128" ] || { echo "no $ean128: build first" >&2; exit 2; }
command -v zint >/dev/null || { echo "zint is not installed (scripts/install-deps)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input=$work/lines.txt
/usr/bin/python3 "$here/make_lines.py" "$lines" > "$input"

# Both commands must accept every line, or the comparison means nothing.
"$ean128" --format codes --batch "$input" > "$work/ean128.out"
zint --barcode=GS1_128 --gs1parens --batch --dump --input="$input" > "$work/zint.out" 2> "$work/zint.err"
[ "$(wc -l < "$work/ean128.out")" -eq "$lines" ] || { echo "ean128 gave the wrong line count" >&2; exit 1; }
[ ! -s "$work/zint.err" ] || { echo "zint complained:" >&2; head -3 "$work/zint.err" >&2; exit 1; }

# Best wall-clock time of $runs runs, in seconds.
best() {
  local best_ns=
  for _ in $(seq "$runs"); do
    local t0 t1
    t0=$(date +%s%N)
    "$@" > /dev/null 2>&1
    t1=$(date +%s%N)
    local ns=$((t1 - t0))
    if [ -z "$best_ns" ] || [ "$ns" -lt "$best_ns" ]; then best_ns=$ns; fi
  done
  echo "$best_ns"
}

cat_ns=$(best cat "$input")
ean_ns=$(best "$ean128" --format codes --batch "$input")
off_ns=$(best "$ean128" --lint=off --format codes --batch "$input")
zint_ns=$(best zint --barcode=GS1_128 --gs1parens --batch --dump --input="$input")

/usr/bin/python3 - "$lines" "$cat_ns" "$ean_ns" "$zint_ns" "$off_ns" <<'PY'
import sys
lines, cat, ean, zint, off = (int(v) for v in sys.argv[1:])
def ms(ns): return "%8.1f ms" % (ns / 1e6)
print("%d GS1 lines, best of each:" % lines)
print("  cat (floor)                 %s" % ms(cat))
print("  ean128 --batch --format codes %s" % ms(ean))
print("  ean128 --lint=off          %s" % ms(off))
print("  zint --gs1 --batch --dump   %s" % ms(zint))
print("zint / ean128 = %.1f   (goal: at least 5)" % (zint / ean))
print("ean128 / cat  = %.1f" % (ean / cat))
print("GS1 checks: ean128 / ean128 --lint=off = %.2f   (goal: at most 1.33)" % (ean / off))
PY
