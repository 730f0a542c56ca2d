# The ean128 command against Zint's own command, whole processes start to
# exit: one label as text (what a script pays per label), 1,000 PNG labels
# to files, and 100,000 GS1 lines to codes beside cat of the same file. The
# generated lines include (00) with (3103), which GS1's rules refuse without
# (01) or (02) and Zint accepts: those runs are --lint=off.
import atexit
import shutil
import subprocess
import tempfile

LABEL = "(01)09501101530003(17)260131(10)ABC123"


def measures(perf):
    ean128 = perf.build / "cli" / "ean128"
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

    def one_label():
        commands = {"ean128": [ean128, LABEL], "zint": zint_gs1 + ["--dump", "-d", LABEL]}
        result = perf.alternate(commands)
        for key, argv in commands.items():
            result[key + ":peak"] = perf.peak(argv)
        return result

    png_input = lines(1000)

    def png_labels():
        for d in ("e", "z"):
            shutil.rmtree(f"{work}/{d}", True)
            shutil.os.mkdir(f"{work}/{d}")
        e = perf.command([ean128, "--lint=off", "--format", "png", "--output", f"{work}/e/label-%d.png", "--batch", png_input])
        z = perf.command(zint_gs1 + ["--batch", "--filetype=PNG", f"--output={work}/z/~~~~~.png",
                                        f"--input={png_input}"])
        return {"ean128": e, "zint": z}

    batch_input = lines(100000)

    def batch_codes():
        e = perf.command([ean128, "--lint=off", "--format", "codes", "--batch", batch_input])
        z = perf.command(zint_gs1 + ["--batch", "--dump", f"--input={batch_input}"])
        c = perf.command(["cat", batch_input])
        return {"ean128": e, "zint": z, "cat": c}

    ms = lambda s: f"{s * 1e3:.1f} ms"
    Row = perf.Row
    return [
        perf.Measure("one label", one_label, [
            Row("ean128, one label as text, whole command (median of 9 in each run)",
                lambda s: s["ean128"], ms),
            Row("ean128, one label as text, against zint --dump of that label",
                lambda s: s["ean128"] / s["zint"], perf.times, perf.at_most(1.5, "at most 1.5 x")),
            Row("ean128, one label as text: peak memory against zint's",
                lambda s: s["ean128:peak"] / s["zint:peak"], perf.times, perf.at_most(2, "at most 2 x")),
        ], warmup=True),
        perf.Measure("1,000 PNG labels", png_labels, [
            Row("ean128 --lint=off, 1,000 PNG labels to files, against zint --batch of the same",
                lambda s: s["ean128"] / s["zint"], perf.times, perf.at_most(1.5, "at most 1.5 x")),
        ], warmup=True),
        perf.Measure("100,000 lines", batch_codes, [
            Row("ean128 --batch --lint=off --format codes against zint --batch --dump, 100,000 GS1 lines",
                lambda s: s["zint"] / s["ean128"], lambda x: f"{x:.1f} x faster", perf.at_least(6, "at least 6 x faster")),
            Row("ean128 --batch against cat of the same file (floor: reading the bytes)",
                lambda s: s["ean128"] / s["cat"], perf.times),
        ], warmup=True),
    ]
