#!/usr/bin/env bash
# man_pages_test.sh EAN128 EAN128_PAGE CODE_EAN128_PAGE
# Both pages render without a single warning from man and groff, and the
# ean128 page documents every option that `ean128 --help` lists.
set -euo pipefail
program=$1
ean128_page=$2
shift
status=0
for page in "$@"; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "$page: man warns:"
    echo "$warnings"
    status=1
  fi
  if ! MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q '^NAME'; then
    echo "$page: no NAME section"
    status=1
  fi
done

text=$(MANWIDTH=200 man -l "$ean128_page" 2>/dev/null)
options=$("$program" --help | grep -oE '^ {1,6}(-[A-Za-z0-9], )?--[A-Za-z0-9][-A-Za-z0-9]*' | grep -oE -- '--[-A-Za-z0-9]+')
[ -n "$options" ] || { echo "no options found in --help"; exit 1; }
for option in $options; do
  if ! grep -qE -- "(^|[ ,])$option([ =,]|$)" <<< "$text"; then
    echo "$ean128_page: $option is not documented"
    status=1
  fi
done
version=$("$program" --version | head -1)
grep -qF -- "${version##* }" <<< "$text" || { echo "$ean128_page: not the version of $version"; status=1; }
[ $status -eq 0 ] && echo "man pages render cleanly; ean128's lists: $(echo $options)"
exit $status
