#!/usr/bin/env bash
# Installs bwip-js, the JavaScript barcode generator whose GS1-128 symbols
# the performance report measures beside ours, into DIR, a folder of the
# build tree; never into the product. The version is pinned and its tarball
# checked against the integrity recorded here. Without node or the npm
# registry it says so and exits 1, and the report leaves the row out.
set -u
dir=${1:?usage: install-bwip-js.sh DIR}
version=4.11.4
integrity=sha512-FOXnOQkinxog8FwxdnPB+8k2wRqwPnqXwxX37KcXOtMNW+9CinOkGv9MtIoRC4HX/UyogT0/9lIp6FDm2DcquQ==
package=$dir/node_modules/bwip-js

# The installed package is the one we checked: its name, version and
# licence, no dependencies and no install scripts, and the tarball's hash.
verify() {
  node -e '
    const fs = require("fs");
    const [dir, version, integrity] = process.argv.slice(1);
    const p = JSON.parse(fs.readFileSync(dir + "/node_modules/bwip-js/package.json"));
    const lock = JSON.parse(fs.readFileSync(dir + "/node_modules/.package-lock.json"));
    const entry = lock.packages["node_modules/bwip-js"] || {};
    const scripts = Object.keys(p.scripts || {}).filter(s => /install|prepare/.test(s));
    const wrong = [];
    if (p.name !== "bwip-js" || p.version !== version) wrong.push("name or version " + p.name + "@" + p.version);
    if (p.license !== "MIT") wrong.push("licence " + p.license);
    if (Object.keys(p.dependencies || {}).length) wrong.push("dependencies " + Object.keys(p.dependencies));
    if (scripts.length) wrong.push("install scripts " + scripts);
    if (entry.integrity !== integrity) wrong.push("integrity " + entry.integrity);
    if (wrong.length) { console.error("bwip-js is not the package checked: " + wrong.join("; ")); process.exit(1); }
  ' "$dir" "$version" "$integrity"
}

command -v node >/dev/null || { echo "node is not installed (scripts/install-deps)" >&2; exit 1; }
if [ -f "$package/package.json" ] && verify 2>/dev/null; then exit 0; fi
mkdir -p "$dir"
if ! command -v npm >/dev/null ||
   ! npm install --prefix "$dir" --ignore-scripts --no-audit --no-fund --no-save --loglevel=error \
       "bwip-js@$version" >"$dir/npm.log" 2>&1; then
  rm -rf "$package"
  echo "npm could not install bwip-js@$version (see $dir/npm.log)" >&2
  exit 1
fi
if ! verify; then
  rm -rf "$package"
  exit 1
fi
