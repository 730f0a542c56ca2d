# The ean128 command, as installed, against Zint's own command, whole
# processes start to exit: one label as text (what a script pays per
# label), one PDF and one PNG label to a file, 1,000 PNG labels to files,
# and 100,000 GS1 lines to codes, with GS1's checks (the default) and
# without (--lint=off), beside cat of the same file, and as JSON Lines.
import atexit
import os
import re
import shutil
import subprocess
import tempfile

LABEL = "(01)09501101530003(17)260131(10)ABC123"


def measures(perf):
    ean128 = perf.installed("ean128")
    zint = shutil.which("zint")
    if not ean128.exists() or not zint:
        return []
    work = tempfile.mkdtemp(prefix="ean128-perf-")
    atexit.register(shutil.rmtree, work, True)
    make_lines = perf.root / "bench" / "cli" / "make_lines.py"

    def lines(count):
        path = f"{work}/lines-{count}.txt"
        with open(path, "w") as f:
            subprocess.run(["python3", str(make_lines), str(count)], stdout=f, check=True)
        return path

    zint_gs1 = [zint, "--barcode=GS1_128", "--gs1parens"]

    # A start of a process takes 1 to 3 ms and varies by a third from one
    # to the next: a ratio of one label needs a hundred of them a side.
    pairs = 101

    def one_label():
        commands = {"ean128": [ean128, LABEL], "zint": zint_gs1 + ["--dump", "-d", LABEL]}
        result = perf.alternate(commands, pairs)
        for key, argv in commands.items():
            result[key + ":peak"] = perf.peak(argv)
        return result

    # One file each, in memory where the machine has /dev/shm: ean128 syncs
    # a file to the disk before putting it in place and Zint does not, and
    # on a disk that sync is most of a single label's time. callgrind's
    # instruction counts beside them hold on a loaded machine too.
    label_dir = tempfile.mkdtemp(prefix="ean128-perf-", dir="/dev/shm" if os.path.isdir("/dev/shm") else None)
    atexit.register(shutil.rmtree, label_dir, True)
    valgrind = shutil.which("valgrind")

    def instructions(argv):
        out = subprocess.run([valgrind, "--tool=callgrind", f"--callgrind-out-file={label_dir}/callgrind.out"]
                             + [str(a) for a in argv], capture_output=True, text=True)
        found = re.search(r"refs:\s+([\d,]+)", out.stderr)
        return int(found.group(1).replace(",", "")) if found else None

    def printed_label():
        at = f"{label_dir}/one"
        commands = {"pdf": [ean128, "--format", "pdf", "--output", at + ".pdf", LABEL],
                    "zint-eps": zint_gs1 + ["--output", at + "-zint.eps", "-d", LABEL],
                    "png": [ean128, "--format", "png", "--output", at + ".png", LABEL],
                    "zint-png": zint_gs1 + ["--output", at + "-zint.png", "-d", LABEL]}
        result = perf.alternate(commands, pairs)
        for key, argv in commands.items():
            result[key + ":instructions"] = instructions(argv) if valgrind else None
        return result

    def ratio(a, b):
        return lambda s: None if s[a] is None or s[b] is None else s[a] / s[b]

    png_input = lines(1000)

    def png_labels():
        for d in ("e", "z"):
            shutil.rmtree(f"{work}/{d}", True)
            shutil.os.mkdir(f"{work}/{d}")
        e = perf.command([ean128, "--format", "png", "--output", f"{work}/e/label-%d.png", "--batch", png_input])
        z = perf.command(zint_gs1 + ["--batch", "--filetype=PNG", f"--output={work}/z/~~~~~.png",
                                        f"--input={png_input}"])
        return {"ean128": e, "zint": z}

    batch_input = lines(100000)

    # Each batch a few times over in turn: one run of 50 ms moves by half
    # with what else the machine does in that moment.
    def batch_codes():
        return perf.alternate({
            "ean128": [ean128, "--format", "codes", "--batch", batch_input],
            "off": [ean128, "--lint=off", "--format", "codes", "--batch", batch_input],
            "shortest": [ean128, "--lint=off", "--shortest", "--format", "codes", "--batch", batch_input],
            "zint": zint_gs1 + ["--batch", "--dump", f"--input={batch_input}"],
            "cat": ["cat", batch_input],
            "json": [ean128, "--format", "json", "--batch", batch_input],
        }, 5)

    ms = lambda s: f"{s * 1e3:.1f} ms"
    faster = lambda x: f"{perf.times(x)} faster"
    Row = perf.Row
    return [
        perf.Measure("one label", one_label, [
            Row("ean128, one label as text, whole command (median of 101 in each run)",
                lambda s: s["ean128"], ms),
            Row("ean128, one label as text, against zint --dump of that label",
                lambda s: s["ean128"] / s["zint"], perf.times, perf.at_most(1.0, "at most 1 x")),
            Row("ean128, one label as text: peak memory against zint's",
                lambda s: s["ean128:peak"] / s["zint:peak"], perf.times, perf.at_most(2, "at most 2 x")),
        ], warmup=True),
        perf.Measure("one PDF and one PNG label", printed_label, [
            Row("ean128, one PDF label to a file, against zint -o x.eps of that label (median of 101 in each run)",
                lambda s: s["pdf"] / s["zint-eps"], perf.times, perf.at_most(1.5, "at most 1.5 x")),
            Row("ean128, one PNG label to a file, against zint -o x.png of that label (median of 101 in each run)",
                lambda s: s["png"] / s["zint-png"], perf.times, perf.at_most(1.5, "at most 1.5 x")),
            Row("the same PDF label, instructions (callgrind) against zint's EPS",
                ratio("pdf:instructions", "zint-eps:instructions"), perf.times),
            Row("the same PNG label, instructions (callgrind) against zint's PNG",
                ratio("png:instructions", "zint-png:instructions"), perf.times),
        ], warmup=True),
        perf.Measure("1,000 PNG labels", png_labels, [
            Row("ean128, 1,000 PNG labels to files, against zint --batch of the same",
                lambda s: s["ean128"] / s["zint"], perf.times, perf.at_most(1.5, "at most 1.5 x")),
        ], warmup=True),
        perf.Measure("100,000 lines", batch_codes, [
            Row("ean128 --batch --lint=off --format codes against zint --batch --dump, 100,000 GS1 lines",
                lambda s: s["zint"] / s["off"], faster, perf.at_least(6, "at least 6 x faster")),
            Row("ean128 --batch --lint=off --shortest --format codes (the drawn formats' symbols) against zint --batch --dump, 100,000 GS1 lines",
                lambda s: s["zint"] / s["shortest"], faster),
            Row("ean128 --batch --lint=off --shortest against the same batch without --shortest",
                lambda s: s["shortest"] / s["off"], perf.times),
            Row("ean128 --batch --format codes with GS1's checks (the default) against zint --batch --dump, 100,000 lines",
                lambda s: s["zint"] / s["ean128"], faster, perf.at_least(5, "at least 5 x faster")),
            Row("ean128 --batch with GS1's checks against --lint=off",
                lambda s: s["ean128"] / s["off"], perf.times, perf.at_most(4 / 3, "at most a third more")),
            Row("ean128 --batch with GS1's checks against cat of the same file (floor: reading the bytes)",
                lambda s: s["ean128"] / s["cat"], perf.times),
            Row("ean128 --batch --format json against the same batch as codes, 100,000 lines",
                lambda s: s["json"] / s["ean128"], perf.times, perf.at_most(2, "at most 2 x")),
        ], warmup=True),
    ]
