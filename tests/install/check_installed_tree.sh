#!/usr/bin/env bash
# check_installed_tree.sh ROOT APP_ID COMPLETIONS_DIR
# What a user of the programs installed under ROOT/usr finds: every file in
# its place, the menu entry and metadata valid and pointing at installed
# files, `man` and bash-completion finding their pages, the font seen by
# fontconfig, and both programs running from there, ean128 finding its
# catalogue in the order its manual gives.
set -uo pipefail
root=$1 app_id=$2 completions=$3
here=$(cd "$(dirname "$0")" && pwd)
usr=$root/usr
status=0
fail() { echo "FAIL: $*"; status=1; }

expected=(
  bin/code-ean128 bin/ean128
  share/code-ean128/ais.txt share/code-ean128/LICENSE-gs1-syntax-dictionary.txt
  share/fonts/truetype/code-ean128/code128.ttf
  "share/applications/$app_id.desktop"
  "share/metainfo/$app_id.metainfo.xml"
  share/icons/hicolor/scalable/apps/code-ean128.svg
  share/man/man1/ean128.1.gz share/man/man1/code-ean128.1.gz
  "$completions/ean128"
  share/doc/code-ean128/copyright share/doc/code-ean128/changelog.gz share/doc/code-ean128/README.md.gz
  share/doc/code-ean128/docs/command.md.gz share/doc/code-ean128/docs/font-and-printing.md.gz
  share/doc/code-ean128/docs/window.png
  share/licenses/code-ean128/LICENSE share/licenses/code-ean128/OFL.txt
  share/licenses/code-ean128/LICENSE-gs1-syntax-dictionary.txt
)
for size in 16 24 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x$size/apps/code-ean128.png"); done
for file in "${expected[@]}"; do [ -f "$usr/$file" ] || fail "missing $file"; done

# The menu entry runs an installed program and shows an installed icon.
desktop=$usr/share/applications/$app_id.desktop
"$here/validate.sh" desktop "$desktop" >/dev/null || fail "desktop-file-validate: $desktop"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$usr/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "Icon=$icon has no scalable icon"
"$here/validate.sh" metainfo "$usr/share/metainfo/$app_id.metainfo.xml" >/dev/null || fail "appstreamcli: metainfo"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "the metainfo does not launch $app_id.desktop"
# Documentation is compressed, and the README's links to docs/ hold there.
doc=$usr/share/doc/code-ean128
uncompressed=$(find "$doc" -name '*.md' | tr '\n' ' ')
[ -z "$uncompressed" ] || fail "uncompressed documentation: $uncompressed"
for link in $(zcat "$doc/README.md.gz" | grep -oE '\]\(docs/[^)#]*' | sed 's/^](//' | sort -u); do
  [[ $link == *.md ]] && link=$link.gz
  [ -f "$doc/$link" ] || fail "README.md links to $link, not installed"
done

# man finds the pages in the tree's manual path, and they render cleanly.
for page in ean128 code-ean128; do
  found=$(MANPATH=$usr/share/man man -w "$page" 2>/dev/null)
  [ "$found" = "$usr/share/man/man1/$page.1.gz" ] || fail "man -w $page gives '$found'"
  warnings=$(MANWIDTH=80 man --warnings -l "$usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns on $page: $warnings"
done

# bash-completion loads the completion from the tree's data directory.
got=$(PATH=$usr/bin:$PATH XDG_DATA_DIRS=$usr/share bash -c "
  source '$here/completion.sh'
  check_completion ean128 >&2 && echo ok")
[ "$got" = ok ] || fail "bash-completion from $usr/share"

# fontconfig reads the font as the family "Code 128".
family=$(fc-scan --format '%{family}' "$usr/share/fonts/truetype/code-ean128/code128.ttf")
[ "$family" = "Code 128" ] || fail "fc-scan gives the family '$family'"

# ean128 from the tree: the catalogue in the order of its manual. Each
# set-up names its variables, the catalogue expected and an input.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/empty" "$scratch/home-data/code-ean128" "$scratch/dirs/code-ean128"
printf '99\tUSER CATALOGUE\t3\t1\t0\t1\r\n' > "$scratch/home-data/code-ean128/ais.txt"
printf '98\tSYSTEM CATALOGUE\t3\t1\t0\t1\r\n' > "$scratch/dirs/code-ean128/ais.txt"
run() {  # run XDG_DATA_HOME XDG_DATA_DIRS INPUT: prints the symbol, fails on error
  env -u HOME XDG_DATA_HOME="$1" XDG_DATA_DIRS="$2" "$usr/bin/ean128" --format hri "$3" 2>&1
}
cases=(
  # name | XDG_DATA_HOME | XDG_DATA_DIRS | an input only the catalogue expected knows
  "relocated|$scratch/empty|$scratch/empty|(01)09501101530003"
  "data-dirs|$scratch/empty|$scratch/empty:$scratch/dirs|(98)ABC"
  "data-home|$scratch/home-data|$scratch/dirs|(99)ABC"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name home dirs input <<< "$entry"
  out=$(run "$home" "$dirs" "$input") || fail "catalogue $name: ean128 says: $out"
  [ "$out" = "$input" ] || fail "catalogue $name: '$out' for '$input'"
done
# Images from the tree, its own PNG module, read back by zbar.
for format in png pdf; do
  out=$(env -u HOME XDG_DATA_HOME="$scratch/empty" "$usr/bin/ean128" -f $format -o "$scratch/label.$format" \
        '(01)09501101530003(10)ABC123' 2>&1) || fail "ean128 -f $format from the tree: $out"
done
if command -v zbarimg >/dev/null; then
  read=$(zbarimg --raw -q "$scratch/label.png" 2>/dev/null)
  [ "$read" = "010950110153000310ABC123" ] || fail "zbarimg reads the tree's PNG as '$read'"
fi
# Beside the program comes first.
cp "$scratch/home-data/code-ean128/ais.txt" "$usr/bin/ais.txt"
out=$(run "$scratch/empty" "$scratch/dirs" "(99)ABC") || fail "catalogue beside the program: $out"
rm -f "$usr/bin/ais.txt"
# None at all: exit 2, and every place tried is named.
if [ ! -e /usr/local/share/code-ean128/ais.txt ] && [ ! -e /usr/share/code-ean128/ais.txt ]; then
  mv "$usr/share/code-ean128/ais.txt" "$scratch/ais.txt"
  out=$(run "$scratch/empty" "$scratch/dirs-none" "(01)09501101530003")
  code=$?
  mv "$scratch/ais.txt" "$usr/share/code-ean128/ais.txt"
  [ $code -eq 2 ] || fail "no catalogue: exit $code"
  for place in "$usr/bin/ais.txt" "$scratch/empty/code-ean128/ais.txt" "$scratch/dirs-none/code-ean128/ais.txt" \
               "$usr/share/code-ean128/ais.txt"; do
    [[ $out == *"$place"* ]] || fail "no catalogue: $place not named in: $out"
  done
fi

# The window starts from the tree and keeps running until it is ended.
QT_QPA_PLATFORM=offscreen timeout 5 "$usr/bin/code-ean128" >"$scratch/window.log" 2>&1
code=$?
[ $code -eq 124 ] || fail "code-ean128 ended by itself with status $code: $(cat "$scratch/window.log")"

[ $status -eq 0 ] && echo "installed tree under $root: all in place and working"
exit $status
