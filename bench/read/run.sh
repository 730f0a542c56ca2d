#!/usr/bin/env bash
# The whole command both ways on the same 100,000 labels: ean128 --batch
# (element strings to the symbol string's text) and ean128 --read --batch
# (that text back to the element strings, GS1's checks included). Runs
# alternate, so both see the same machine; prints the median of each.
# Not a test: run it by hand after a Release build.
#   bench/read/run.sh [BUILD_DIR] [LINES] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
lines=${2:-100000}
runs=${3:-9}
ean128=$build/cli/ean128
[ -x "$ean128" ] || { echo "no $ean128: build first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$here/make_lines.py" "$lines" > "$work/lines.txt"
"$ean128" --batch "$work/lines.txt" > "$work/symbols.txt"

# Reading must give back what encoding was given, or the timing means nothing.
"$ean128" --format hri --batch "$work/lines.txt" > "$work/hri.txt"
"$ean128" --read --batch "$work/symbols.txt" > "$work/read.txt"
cmp -s "$work/hri.txt" "$work/read.txt" || { echo "--read did not give back the input's HRI" >&2; exit 1; }

now() { date +%s%N; }
encode=()
read=()
for _ in $(seq "$runs"); do
  t0=$(now); "$ean128" --batch "$work/lines.txt" > /dev/null; t1=$(now)
  "$ean128" --read --batch "$work/symbols.txt" > /dev/null; t2=$(now)
  encode+=($((t1 - t0)))
  read+=($((t2 - t1)))
done

/usr/bin/python3 - "$lines" "${encode[*]}" "${read[*]}" <<'PY'
import statistics, sys
lines = int(sys.argv[1])
encode = statistics.median(int(v) for v in sys.argv[2].split())
read = statistics.median(int(v) for v in sys.argv[3].split())
print("%d labels, median of %d interleaved runs each:" % (lines, len(sys.argv[2].split())))
print("  ean128 --batch          (encode) %8.1f ms" % (encode / 1e6))
print("  ean128 --read --batch   (read)   %8.1f ms" % (read / 1e6))
print("encode / read = %.2f   (goal: at least 1)" % (encode / read))
PY
