#!/usr/bin/env bash
# package_test.sh BUILD_DIR OUT_DIR APP_ID
# The .deb as a distribution gets it: `cpack -G DEB` from the build tree,
# its control data (computed dependencies, no maintainer scripts), unpacked
# into a scratch root with dpkg -x and checked like an installed tree, and
# lintian: no error. lintian's notes are printed; docs/packaging.md lists them.
set -euo pipefail
build=$1 out=$2 app_id=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/*.deb)
echo "package: $deb"
status=0
fail() { echo "FAIL: $*"; status=1; }

depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6 libc6 qt6-qpa-plugins zlib1g; do
  [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done
# PNG captions come from outlines built in: no font renderer, no font file.
for library in libpng libfreetype fonts-dejavu; do
  [[ $depends != *"$library"* ]] || fail "Depends has $library: $depends"
done
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | tr '\n' ' ')
[ "$control" = "control md5sums " ] || fail "control archive holds: $control"

root=$out/root
dpkg -x "$deb" "$root"
"$here/check_installed_tree.sh" "$root" "$app_id" "$(dpkg-deb -c "$deb" | grep -o 'usr/share/[^ ]*completions/ean128$' |
  sed 's|^usr/||; s|/ean128$||')" || status=1

# lintian as root is allowed here (it warns about it otherwise).
lintian --allow-root --fail-on error --display-info --tag-display-limit 0 "$deb" >"$out/lintian.txt" 2>&1 ||
  { fail "lintian found errors"; }
cat "$out/lintian.txt"
[ $status -eq 0 ] && echo "package built, unpacked, run and linted: no error"
exit $status
