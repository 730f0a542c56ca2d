# GUI start-up under Xvfb: time until the window is mapped and peak memory,
# against a bare Qt window of the same size, empty and with one caption.
import statistics
import subprocess


def rows(run_gbench, ns, add, BUILD, ROOT):
    gui = BUILD / "app" / "code-ean128"
    if not gui.exists():
        return
    timer = BUILD / "bench" / "gui" / "map_timer"
    bare = BUILD / "bench" / "gui" / "bare_window"

    def measure(command, runs=15):
        out = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "/bin/sh", "-c",
                              f"for i in $(seq {runs}); do '{timer}' {command}; done"],
                             check=True, capture_output=True, text=True).stdout.split("\n")
        pairs = [tuple(map(int, line.split())) for line in out if line.strip()]
        return statistics.median(p[0] for p in pairs), statistics.median(p[1] for p in pairs)

    measure(f"'{bare}'", 2)  # warm the file cache
    t_bare, m_bare = measure(f"'{bare}'")
    t_text, _ = measure(f"'{bare}' --with-text")
    t_gui, m_gui = measure(f"'{gui}'")
    add("window start to shown under Xvfb vs a bare Qt window of the same size",
        f"{t_gui / t_bare:.2f} x ({t_gui / 1000:.0f} ms vs {t_bare / 1000:.0f} ms)", "within 1.3 x", t_gui / t_bare <= 1.3)
    add("the same vs a bare window showing one caption (font start-up paid by both)",
        f"{t_gui / t_text:.2f} x ({t_text / 1000:.0f} ms for that floor)", "within 1.3 x", t_gui / t_text <= 1.3)
    add("peak memory at start vs the bare window",
        f"{m_gui / m_bare:.2f} x ({m_gui / 1024:.0f} MiB vs {m_bare / 1024:.0f} MiB)", "-", True)
