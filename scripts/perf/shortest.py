#!/usr/bin/env python3
"""How short the symbols are: the share of generated GS1 element strings
whose symbol has the fewest symbol characters any of the encoders found,
for ean128's shortest symbol (its drawn formats and --shortest), for Zint's
and bwip-js's GS1-128, and for the window's own symbol (ean128's text
formats by default). Writes that table into docs/performance.md between its
markers, and fails when ean128's shortest symbol is not at the minimum for
every string.

The strings follow GS1's separator rule, which the three tools share, so
every tool encodes the same data string. The lengths do not depend on the
machine's load, so this is not a section of scripts/perf-report. bwip-js is
installed for this script alone, into the build tree (install-bwip-js.sh
beside this file).

Usage: scripts/perf/shortest.py [--no-write]   (after scripts/build)
"""

import datetime
import os
import pathlib
import random
import re
import shutil
import subprocess
import sys
import tempfile

COUNT = 3000
BWIP_VERSION = "4.11.4"

# bwip-js's symbol widths in modules, one line per input line; -1 where it
# refuses one.
BWIP_WIDTHS = r"""
const bwipjs = require("bwip-js");
const lines = require("fs").readFileSync(process.argv[1], "latin1").split("\n").filter(l => l.length);
const out = lines.map(text => {
  try {
    return bwipjs.raw({bcid: "gs1-128", text, dontlint: true})[0].sbs.reduce((a, w) => a + w, 0);
  } catch (e) {
    return -1;
  }
});
process.stdout.write(out.join("\n") + "\n");
"""


def check_digit(digits):
    total = sum(int(c) * (3 if i % 2 == 0 else 1) for i, c in enumerate(reversed(digits)))
    return str((10 - total % 10) % 10)


def value(rng):
    """A batch or serial of the kinds labels carry: digits alone, letters
    then digits, digits then letters, or a mix with small letters."""
    n = rng.randint(1, 12)
    digits = "".join(rng.choice("0123456789") for _ in range(n))
    kind = rng.randrange(4)
    if kind == 0:
        return digits
    if kind == 1:
        return "".join(rng.choice("ABCDEFGHJKLMNPRSTUVWXYZ") for _ in range(rng.randint(1, 3))) + digits
    if kind == 2:
        return digits + "".join(rng.choice("ABCDEFGHJKLMNPRSTUVWXYZ") for _ in range(rng.randint(1, 3)))
    mix = "0123456789" * 3 + "ABCDEFGHIJKLMNOPQRSTUVWXYZ" + "abcdefghijklmnopqrstuvwxyz" + "-./"
    return "".join(rng.choice(mix) for _ in range(n))


def element_strings(count, seed=128):
    """GTIN first or among the others, with a date, a weight, a batch and a
    serial each there or not, in any order; at most 48 data characters, one
    symbol's worth."""
    rng = random.Random(seed)
    out = []
    while len(out) < count:
        gtin = "".join(rng.choice("0123456789") for _ in range(13))
        fields = [("01", gtin + check_digit(gtin), False)]
        if rng.random() < 0.4:
            fields.append(("17", "%02d%02d%02d" % (rng.randint(24, 30), rng.randint(1, 12), rng.randint(1, 28)), False))
        if rng.random() < 0.25:
            fields.append(("3103", "%06d" % rng.randrange(1000000), False))
        if rng.random() < 0.7:
            fields.append(("10", value(rng), True))
        if rng.random() < 0.6:
            fields.append(("21", value(rng), True))
        if rng.random() < 0.5:
            rng.shuffle(fields)
        data = 1 + sum(len(ai) + len(v) for ai, v, _ in fields) + sum(var for _, _, var in fields[:-1])
        if data <= 48:
            out.append("".join(f"({ai}){v}" for ai, v, _ in fields))
    return out


def symbols_of_modules(modules):
    """Code 128: 11 modules a character, the stop 13."""
    return (modules - 13) // 11 + 1 if modules > 0 else None


def ean128_lengths(ean128, path, *extra):
    out = subprocess.run([str(ean128), "--lint=off", "--format", "codes", *extra, "--batch", path],
                         capture_output=True, text=True).stdout
    return [len(line.split()) if line.strip() else None for line in out.split("\n")[:-1]]


def zint_lengths(zint, path):
    out = subprocess.run([zint, "--barcode=GS1_128", "--gs1parens", "--gs1nocheck", "--batch", "--dump",
                          f"--input={path}"], capture_output=True, text=True, check=True).stdout
    lengths = []
    for line in out.split("\n")[:-1]:
        bits = "".join(f"{int(h, 16):04b}" for h in line.replace(" ", ""))
        lengths.append(symbols_of_modules(bits.rfind("1") + 1))
    return lengths


def bwip_lengths(tools, path):
    out = subprocess.run(["node", "-e", BWIP_WIDTHS, path], capture_output=True, text=True, check=True,
                         env=dict(os.environ, NODE_PATH=str(tools / "node_modules"))).stdout
    return [symbols_of_modules(int(w)) if int(w) > 0 else None for w in out.split()]


def main():
    root = pathlib.Path(__file__).resolve().parent.parent.parent
    build = pathlib.Path(os.environ.get("EAN128_BUILD_DIR", root / "build"))
    ean128 = build / "cli" / "ean128"
    zint = shutil.which("zint")
    tools = build / "perf-tools" / "bwip-js"
    if not ean128.exists():
        sys.exit(f"no {ean128}: run scripts/build first")
    if not zint:
        sys.exit("zint is not installed (scripts/install-deps)")
    if subprocess.call([str(root / "scripts" / "perf" / "install-bwip-js.sh"), str(tools)]) != 0:
        sys.exit("bwip-js could not be installed")
    zint_version = re.search(r"[0-9][0-9.]+", subprocess.run([zint, "--version"], capture_output=True,
                                                             text=True).stdout).group(0)
    strings = element_strings(COUNT)
    with tempfile.NamedTemporaryFile("w", suffix=".txt") as f:
        f.write("\n".join(strings) + "\n")
        f.flush()
        lengths = {
            "shortest": ean128_lengths(ean128, f.name, "--shortest"),
            "zint": zint_lengths(zint, f.name),
            "bwip": bwip_lengths(tools, f.name),
            "window": ean128_lengths(ean128, f.name),
        }
    if any(len(v) != len(strings) for v in lengths.values()):
        sys.exit("a tool gave fewer lengths than there are strings")
    # The strings that every tool encodes.
    rows = [r for r in zip(*lengths.values()) if all(x is not None for x in r)]
    keys = list(lengths)
    least = [min(r) for r in rows]
    share = {key: sum(r[k] == m for r, m in zip(rows, least)) / len(rows) for k, key in enumerate(keys)}
    shorter = sum(r[0] < min(r[1], r[2]) for r in rows) / len(rows)
    date = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    pct = lambda x: f"{x * 100:.1f} %"
    lines = [
        f"Counted {date}: {len(rows):,} of {COUNT:,} generated GS1 element strings that all three tools "
        f"encode (`scripts/perf/shortest.py`); Zint {zint_version} from Debian, bwip-js {BWIP_VERSION} from npm.",
        "",
        "| symbol | share at the minimum length |",
        "|---|---|",
        f"| ean128: svg, png, pdf, eps, zpl, and the text formats with `--shortest` | {pct(share['shortest'])} |",
        f"| Zint {zint_version}, GS1_128 | {pct(share['zint'])} |",
        f"| bwip-js {BWIP_VERSION}, gs1-128 | {pct(share['bwip'])} |",
        f"| ean128: text, codes and json without `--shortest` (the window's symbol) | {pct(share['window'])} |",
        "",
        f"ean128's shortest symbol is shorter than both Zint's and bwip-js's for {pct(shorter)} of the strings.",
    ]
    text = "\n".join(lines)
    print(text)
    if "--no-write" not in sys.argv[1:]:
        page = root / "docs" / "performance.md"
        content = page.read_text()
        block = f"<!-- shortest:begin -->\n{text}\n<!-- shortest:end -->"
        if "<!-- shortest:begin -->" in content:
            content = re.sub(r"<!-- shortest:begin -->.*?<!-- shortest:end -->", lambda _: block, content, flags=re.S)
        else:
            content += "\n## Shortest symbols\n\n" + block + "\n"
        page.write_text(content)
    if share["shortest"] < 1:
        sys.exit("ean128's shortest symbol is not at the minimum for every string")


if __name__ == "__main__":
    main()
