#!/bin/sh
# memcheck.sh STATUS PROGRAM [ARGS...]
# Runs PROGRAM under valgrind's memcheck. Fails on any memory error or
# definitely lost block, and when PROGRAM's own exit status is not STATUS
# (ean128 exits 1 on a batch that holds bad lines, so valgrind's own
# failure gets a status of its own).
set -u
expected=$1
shift
"${EAN128_VALGRIND:-valgrind}" --quiet --leak-check=full --show-leak-kinds=definite \
  --suppressions="$(dirname "$0")/memcheck.supp" \
  --errors-for-leak-kinds=definite --error-exitcode=100 --track-origins=yes "$@"
status=$?
if [ "$status" -eq 100 ]; then
  echo "memcheck.sh: valgrind found memory errors or leaks (above)" >&2
  exit 1
fi
if [ "$status" -ne "$expected" ]; then
  echo "memcheck.sh: exit status $status, expected $expected" >&2
  exit 1
fi
