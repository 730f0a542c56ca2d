#!/usr/bin/env bash
# validate.sh desktop FILE | metainfo FILE
# The freedesktop.org validators, as a desktop and a software centre run
# them: no error and no warning. desktop-file-validate's hints pass: one is
# expected, for Categories=Office;Utility; (two main categories, so the
# entry may show in both menus).
set -euo pipefail
kind=$1 file=$2
case $kind in
  desktop)
    out=$(desktop-file-validate "$file" 2>&1) || { echo "$out"; exit 1; }
    [ -n "$out" ] && echo "$out"
    if grep -E ': (error|warning):' <<< "$out"; then exit 1; fi
    ;;
  metainfo)
    appstreamcli validate --no-net --pedantic --explain "$file"
    ;;
  *) echo "usage: $0 desktop|metainfo FILE" >&2; exit 2 ;;
esac
