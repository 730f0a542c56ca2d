# Reading symbol strings back against encoding them: 100,000 labels each
# way, in process and as whole commands (ean128 --batch of element strings,
# ean128 --read --batch of the symbol strings it wrote).
import atexit
import shutil
import subprocess
import tempfile


def measures(perf):
    binary = "bench/read/read_bench"
    ean128 = perf.installed("ean128")
    make_lines = perf.root / "bench" / "read" / "make_lines.py"
    found = []
    Row = perf.Row
    ms = lambda s: f"{s * 1e3:.0f} ms"

    if perf.has(binary):
        def in_process():
            return perf.gbench(binary, filter="^BM_(Encode|Read|ReadToHex)100k$", min_time=0.3, repetitions=3)

        found.append(perf.Measure("read in process", in_process, [
            Row("reading 100,000 symbol strings back in process, against encoding their labels",
                lambda b: b["BM_Read100k"] / b["BM_Encode100k"], perf.times,
                perf.at_most(1, "at least as fast (at most 1 x)")),
            Row("reading those symbol strings to data strings in hex (no GS1 checks), in process, against encoding",
                lambda b: b["BM_ReadToHex100k"] / b["BM_Encode100k"], perf.times),
        ]))

    if ean128.exists() and make_lines.exists():
        work = tempfile.mkdtemp(prefix="ean128-read-perf-")
        atexit.register(shutil.rmtree, work, True)
        lines, symbols = f"{work}/lines.txt", f"{work}/symbols.txt"
        with open(lines, "w") as f:
            subprocess.run(["python3", str(make_lines), "100000"], stdout=f, check=True)
        with open(symbols, "w") as f:
            subprocess.run([str(ean128), "--batch", lines], stdout=f, check=True)

        def commands():
            encode = perf.command([ean128, "--batch", lines])
            read = perf.command([ean128, "--read", "--batch", symbols])
            return {"encode": encode, "read": read}

        found.append(perf.Measure("read command", commands, [
            Row("ean128 --read --batch of 100,000 symbol strings", lambda s: s["read"], ms),
            Row("ean128 --read --batch of 100,000 symbol strings against ean128 --batch of their labels",
                lambda s: s["read"] / s["encode"], perf.times, perf.at_most(1, "at least as fast (at most 1 x)")),
        ], warmup=True))
    return found
