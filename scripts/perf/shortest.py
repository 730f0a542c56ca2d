# How short the symbols are: the share of generated GS1 element strings
# whose symbol has the fewest symbol characters any encoder found, for
# ean128's shortest symbol (its drawn formats and --shortest), for Zint's
# and bwip-js's GS1-128, and for the window's own symbol (ean128's text
# formats by default). The strings follow GS1's separator rule, which all
# three tools share, so every tool encodes the same data string; bwip-js
# is installed for the report alone, into the build tree
# (install-bwip-js.sh beside this file).
import os
import random
import re
import shutil
import subprocess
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


def measures(perf):
    ean128 = perf.build / "cli" / "ean128"
    zint = shutil.which("zint")
    tools = perf.build / "perf-tools" / "bwip-js"
    installer = perf.root / "scripts" / "perf" / "install-bwip-js.sh"
    if not ean128.exists() or not zint or subprocess.call([str(installer), str(tools)]) != 0:
        return []
    zint_version = re.search(r"[0-9][0-9.]+", subprocess.run([zint, "--version"], capture_output=True,
                                                             text=True).stdout).group(0)
    strings = element_strings(COUNT)
    found = {}

    def sample():
        # The lengths do not change from run to run: found once.
        if found:
            return found
        with tempfile.NamedTemporaryFile("w", suffix=".txt") as f:
            f.write("\n".join(strings) + "\n")
            f.flush()
            tools_lengths = {
                "shortest": ean128_lengths(ean128, f.name, "--shortest"),
                "window": ean128_lengths(ean128, f.name),
                "zint": zint_lengths(zint, f.name),
                "bwip": bwip_lengths(tools, f.name),
            }
        if any(len(v) != len(strings) for v in tools_lengths.values()):
            raise RuntimeError("a tool gave fewer lengths than there are strings")
        # Strings that every tool encodes.
        rows = [r for r in zip(*tools_lengths.values()) if all(x is not None for x in r)]
        keys = list(tools_lengths)
        least = [min(r) for r in rows]
        found["strings"] = len(rows)
        for k, key in enumerate(keys):
            found[key] = sum(r[k] == m for r, m in zip(rows, least)) / len(rows)
        peers = [min(r[keys.index("zint")], r[keys.index("bwip")]) for r in rows]
        found["shorter"] = sum(r[0] < p for r, p in zip(rows, peers)) / len(rows)
        return found

    pct = lambda x: f"{x * 100:.1f} %"
    Row = perf.Row
    what = f"{COUNT:,} generated GS1 element strings"
    return [perf.Measure("shortest symbols", sample, [
        Row(f"generated GS1 element strings that ean128, Zint and bwip-js all encode (of {COUNT:,})",
            lambda s: s["strings"], lambda x: f"{x:,.0f}"),
        Row(f"symbols at the minimum length, {what}: ean128's drawn formats and --shortest",
            lambda s: s["shortest"], pct, perf.at_least(1.0, "100 %")),
        Row(f"the same, Zint {zint_version}'s GS1-128", lambda s: s["zint"], pct),
        Row(f"the same, bwip-js {BWIP_VERSION}'s gs1-128", lambda s: s["bwip"], pct),
        Row("the same, ean128's text formats without --shortest (the window's symbol)",
            lambda s: s["window"], pct),
        Row("the same strings, ean128's drawn formats shorter than both Zint and bwip-js",
            lambda s: s["shorter"], pct),
    ])]
