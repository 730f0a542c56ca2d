#!/usr/bin/env bash
# Installs the ZPL renderer that the ZPL tests read labels with
# (zpl-renderer-js: a WebAssembly build of the open renderer zebrash, MIT)
# into DIR, a folder of the build tree; never into the product. The version
# is pinned and its tarball checked against the integrity recorded here.
# Without the npm registry it says so and leaves the tests to skip.
set -u
dir=${1:?usage: install-renderer.sh DIR}
version=3.4.0
integrity=sha512-f9UEII6J2sPR+4pqR4MtEu3oXc7k1i9W402XYyjAN/LAinJp7EP5EmJ/gfr0pOZjNuSWH/Wx+1MgUBHBEGU8mQ==
package=$dir/node_modules/zpl-renderer-js

# The installed package is the one we checked: its name, version and
# licence, no dependencies and no install scripts, and the tarball's hash.
verify() {
  node -e '
    const fs = require("fs");
    const [dir, version, integrity] = process.argv.slice(1);
    const p = JSON.parse(fs.readFileSync(dir + "/node_modules/zpl-renderer-js/package.json"));
    const lock = JSON.parse(fs.readFileSync(dir + "/node_modules/.package-lock.json"));
    const entry = lock.packages["node_modules/zpl-renderer-js"] || {};
    const scripts = Object.keys(p.scripts || {}).filter(s => /install|prepare/.test(s));
    const wrong = [];
    if (p.name !== "zpl-renderer-js" || p.version !== version) wrong.push("name or version " + p.name + "@" + p.version);
    if (p.license !== "MIT") wrong.push("licence " + p.license);
    if (Object.keys(p.dependencies || {}).length) wrong.push("dependencies " + Object.keys(p.dependencies));
    if (scripts.length) wrong.push("install scripts " + scripts);
    if (entry.integrity !== integrity) wrong.push("integrity " + entry.integrity);
    if (wrong.length) { console.error("zpl-renderer-js is not the package checked: " + wrong.join("; ")); process.exit(1); }
  ' "$dir" "$version" "$integrity"
}

command -v node >/dev/null || { echo "node is not installed (scripts/install-deps): the ZPL render tests will skip"; exit 0; }
if [ -f "$package/package.json" ] && verify 2>/dev/null; then exit 0; fi
mkdir -p "$dir"
if ! command -v npm >/dev/null ||
   ! npm install --prefix "$dir" --ignore-scripts --no-audit --no-fund --no-save --loglevel=error \
       "zpl-renderer-js@$version" >"$dir/npm.log" 2>&1; then
  rm -rf "$package"
  echo "npm could not install zpl-renderer-js@$version (see $dir/npm.log): the ZPL render tests will skip"
  exit 0
fi
if ! verify; then
  rm -rf "$package"
  exit 1
fi
echo "zpl-renderer-js@$version installed in $dir"
