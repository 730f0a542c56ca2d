#!/usr/bin/env bash
# man_pages_test.sh EAN128 EAN128_PAGE CODE_EAN128_PAGE COMMAND_DOC
# Both pages, as installed (PAGE.gz beside each source), render without a
# single warning from man and groff. ean128's page describes exactly the
# options of `ean128 --help` (the option table), and docs/command.md names
# them all; rendered at 80
# columns in a UTF-8 locale, every example keeps its own lines, symbol
# characters included, and GS1's checks stay a list.
set -euo pipefail
program=$1 ean128_page=$2 code_ean128_page=$3 command_doc=$4
export LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for page in "$ean128_page" "$code_ean128_page"; do
  installed=$page.gz  # the file installed
  [ -f "$installed" ] || { echo "$installed: not built"; exit 1; }
  warnings=$(MANWIDTH=80 man --warnings -l "$installed" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "$page: man warns:"
    echo "$warnings"
    status=1
  fi
  if ! MANWIDTH=80 man -l "$installed" 2>/dev/null | grep -q '^NAME'; then
    echo "$page: no NAME section"
    status=1
  fi
done
installed=$ean128_page.gz
MANWIDTH=80 man -l "$installed" 2>/dev/null > "$work/page.txt"

# The options: --help's, the page's OPTIONS entries, the reference's.
"$program" --help | grep -oE '^ {1,6}(-[A-Za-z0-9], )?--[A-Za-z0-9][-A-Za-z0-9]*' |
  grep -oE -- '--[-A-Za-z0-9]+' > "$work/help-options"
[ -s "$work/help-options" ] || { echo "no options found in --help"; exit 1; }
sed -n '/^OPTIONS/,/^[A-Z]/p' "$work/page.txt" | grep -E '^ {7}-' |
  grep -oE -- '--[A-Za-z0-9][-A-Za-z0-9]*' | head -c 100000 > "$work/page-options" || true
if ! diff <(sort "$work/help-options") <(sort -u "$work/page-options") > "$work/diff"; then
  echo "the page's OPTIONS and --help differ (< --help, > page):"
  cat "$work/diff"
  status=1
fi
while read -r option; do
  grep -qE -- "$option([^-A-Za-z0-9]|$)" "$command_doc" || { echo "$command_doc: $option is not described"; status=1; }
done < "$work/help-options"

version=$("$program" --version | head -1)
grep -qF -- "${version##* }" "$work/page.txt" || { echo "$ean128_page: not the version of $version"; status=1; }

# The examples, as the source writes them between .EX and .EE, must come out
# line for line, in a row.
/usr/bin/python3 - "$ean128_page" "$work/page.txt" "$work/examples.md" <<'EOF' || status=1
import re, sys
source = open(sys.argv[1], encoding="ascii").read().splitlines()
shown = [line.strip() for line in open(sys.argv[2], encoding="utf-8").read().splitlines()]
escapes = {r"\-": "-", r"\(aq": "'", r"\(ga": "`", r"\(ha": "^", r"\(ti": "~", r"\e": "\\", r"\&": ""}
def text(line):
    line = re.sub(r"\\\[u([0-9A-F]{4})\]", lambda m: chr(int(m.group(1), 16)), line)
    for escape, char in escapes.items():
        line = line.replace(escape, char)
    return line
# A block after a comment line ".\" not run: WHY" is checked as rendered
# only (it needs files the test does not have).
blocks, block, run, shown_only = [], None, [], False
for line in source:
    if line.startswith('.\\" not run'):
        shown_only = True
    elif line == ".EX":
        block = []
    elif line == ".EE":
        blocks.append(block)
        if not shown_only:
            run.append(block)
        block, shown_only = None, False
    elif block is not None:
        block.append(text(line).strip())
failed = False
for block in blocks:
    if not any(shown[k:k + len(block)] == block for k in range(len(shown))):
        print("example not rendered line for line:", *block, sep="\n  ")
        failed = True
symbols = [line for block in blocks for line in block if re.search("[\u00c8-\u00d3]", line)]
if len(symbols) < 3:
    print("the examples show", len(symbols), "lines of symbol characters, not 3 or more")
    failed = True
print(len(blocks), "examples render line for line")
# Written out as indented blocks, for the documentation's example runner.
with open(sys.argv[3], "w", encoding="utf-8") as out:
    for block in run:
        out.write("".join("    " + line + "\n" for line in block) + "\n")
sys.exit(1 if failed else 0)
EOF
# ... and they are what the command prints.
/usr/bin/python3 "$(dirname "$0")/doc_examples_test.py" "$(dirname "$program")" "$work/examples.md" || status=1

# GS1's checks: six items, each on its own line, and what they say.
items=$(sed -n '/^GS1 CHECKS/,/^[A-Z]/p' "$work/page.txt" | grep -cE '^ {7}• ' || true)
[ "$items" -eq 6 ] || { echo "GS1 CHECKS shows $items list items, not 6"; status=1; }
flat=$(MANWIDTH=1000 man -l "$installed" 2>/dev/null | tr -s ' \n' '  ')
for words in "--lint=warn" "--lint=off" "character sets" "check digits" \
  "Company Prefix is checked for its form only" "(21) needs (01), (03) or (8006)" "GTIN-13" \
  "at most 48 data characters in one symbol" "at most 165 mm with the quiet zones"; do
  grep -qF -- "$words" <<< "$flat" || { echo "$ean128_page: says nothing of \"$words\""; status=1; }
done
[ $status -eq 0 ] && echo "man pages render cleanly; ean128's lists: $(tr '\n' ' ' < "$work/help-options")"
exit $status
