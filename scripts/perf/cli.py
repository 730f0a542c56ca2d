# The command on 100,000 GS1 lines against Zint's own command and cat.
import re
import subprocess


def rows(run_gbench, ns, add, BUILD, ROOT):
    if not (BUILD / "cli" / "ean128").exists():
        return
    out = subprocess.run([str(ROOT / "bench" / "cli" / "run.sh"), str(BUILD)],
                         check=True, capture_output=True, text=True).stdout
    zint = float(re.search(r"zint / ean128 = ([0-9.]+)", out).group(1))
    floor = float(re.search(r"ean128 / cat\s*= ([0-9.]+)", out).group(1))
    add("ean128 --batch vs zint --batch, 100,000 GS1 lines", f"{zint:.1f} x faster", "at least 5 x", zint >= 5)
    add("ean128 --batch vs cat of the same file (floor)", f"{floor:.0f} x the floor", "-", True)
