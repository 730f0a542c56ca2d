# ean128 --check of a 100-page PDF holding 400 symbols (four a page, each
# under a line of text), made once by LibreOffice from a flat ODT: every
# page read by poppler, each symbol rendered at 300 dpi and read by zbar.
import atexit
import shutil
import subprocess
import tempfile


def measures(perf):
    ean128 = perf.installed("ean128")
    font = perf.build / "tools" / "font" / "code128.ttf"
    make = perf.root / "bench" / "check" / "make_document.py"
    if not (ean128.exists() and font.exists() and shutil.which("libreoffice")):
        return []
    work = tempfile.mkdtemp(prefix="ean128-check-perf-")
    atexit.register(shutil.rmtree, work, True)
    made = subprocess.run(["/usr/bin/python3", str(make), str(ean128), str(font), work, "100", "4"],
                          capture_output=True, check=True)
    pdf = made.stdout.decode().strip()

    def check():
        return {"pdf": perf.command([ean128, "--check", pdf])}

    return [perf.Measure("document check", check, [
        perf.Row("ean128 --check of a 100-page PDF with 400 symbols", lambda s: s["pdf"], perf.duration,
                 perf.under(10, "under 10 s")),
    ], warmup=True)]
