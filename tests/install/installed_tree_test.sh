#!/usr/bin/env bash
# installed_tree_test.sh BUILD_DIR APP_ID COMPLETIONS_DIR
# `cmake --install` into a scratch root (prefix /usr, as a package has it),
# then the installed tree checked as a user would find it.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
"$here/check_installed_tree.sh" "$root" "$2" "$3"
