# Window start-up under Xvfb, against a bare Qt window of the same size,
# empty and showing one caption (the font system's start-up, paid by every
# window that shows text). map_timer gives, at the moment the window is
# mapped: wall time since the start, peak memory, and how long the
# program's threads ran on a processor and waited for one.
#
# The three programs take turns within each round, their order rotating,
# so that the machine's load falls on all three alike: on a shared machine
# the wait for a processor can be as long as the start itself. The
# processor time, the program's own work, stands beside the wall time; both
# still move with the load (caches and clock are shared). The count of
# instructions to the map (valgrind, run once: it varies by well under 1%
# from run to run) is the figure that does not.
import os
import shutil
import statistics
import subprocess
import tempfile

PROGRAMS = ("bare", "text", "gui")


def measures(perf):
    gui = perf.build / "app" / "code-ean128"
    timer = perf.build / "bench" / "gui" / "map_timer"
    bare = perf.build / "bench" / "gui" / "bare_window"
    if not (gui.exists() and timer.exists() and bare.exists()):
        return []
    commands = {"bare": f"'{bare}'", "text": f"'{bare}' --with-text", "gui": f"'{gui}'"}

    # Nine starts each a round: a start of 50 ms on a virtual machine's
    # processor moves by a half from one to the next, and the goal holds
    # every round's median.
    def sample(turns=9):
        # One X server a round; each program starts `turns` times, in turn.
        script = []
        for t in range(turns):
            for k in range(len(PROGRAMS)):
                name = PROGRAMS[(t + k) % len(PROGRAMS)]
                script.append(f"echo {name} $('{timer}' {commands[name]})")
        out = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "/bin/sh", "-c", "; ".join(script)],
                             check=True, capture_output=True, text=True).stdout
        runs = {name: [] for name in PROGRAMS}
        for line in out.splitlines():
            fields = line.split()
            if len(fields) == 5 and fields[0] in runs:
                runs[fields[0]].append([int(f) for f in fields[1:]])
        s = {}
        for name, values in runs.items():
            s[name + ":wall"] = statistics.median(v[0] for v in values) * 1e-6
            s[name + ":peak"] = statistics.median(v[1] for v in values)
            s[name + ":cpu"] = statistics.median(v[2] for v in values) * 1e-6
            s[name + ":wait"] = statistics.median(v[3] for v in values) * 1e-6
        return s

    counted = {}

    def instructions():
        # Deterministic: counted once, the same figure for every round.
        if not counted and shutil.which("valgrind"):
            with tempfile.TemporaryDirectory() as scratch:
                script = []
                for name in ("text", "gui"):
                    out = os.path.join(scratch, name)
                    script.append(f"'{timer}' valgrind --tool=callgrind --callgrind-out-file='{out}' "
                                  f"{commands[name]} >/dev/null 2>&1")
                subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "/bin/sh", "-c", "; ".join(script)],
                               check=True, capture_output=True)
                for name in ("text", "gui"):
                    with open(os.path.join(scratch, name)) as profile:
                        totals = [line for line in profile if line.startswith("totals:")]
                    counted[name] = int(totals[-1].split()[1])
        return dict(counted)

    ratio = lambda a, b, what: (lambda s: s[f"{a}:{what}"] / s[f"{b}:{what}"])
    ms = lambda x: f"{x * 1e3:.0f} ms"
    Row = perf.Row
    return [perf.Measure("gui", sample, [
        Row("window start to mapped under Xvfb vs a bare window showing one caption, wall time",
            ratio("gui", "text", "wall"), perf.times, perf.at_most(1.3, "within 1.3 x, every run", every=True)),
        Row("the same, processor time of the program's own threads",
            ratio("gui", "text", "cpu"), perf.times, perf.at_most(1.3, "within 1.3 x, every run", every=True)),
        Row("window start to mapped, wall time", lambda s: s["gui:wall"], ms),
        Row("bare window showing one caption, start to mapped, wall time", lambda s: s["text:wall"], ms),
        Row("window start, waiting for a processor (the machine's load)", lambda s: s["gui:wait"], ms),
        Row("window start vs an empty bare window, wall time", ratio("gui", "bare", "wall"), perf.times),
        Row("peak memory at start vs the empty bare window", ratio("gui", "bare", "peak"), perf.times),
    ], warmup=True), perf.Measure("gui instructions", instructions, [
        Row("window start to mapped and first painted vs a bare window showing one caption, instructions (valgrind)",
            lambda s: s["gui"] / s["text"] if s else None, perf.times, perf.at_most(1.3, "within 1.3 x")),
    ])]
