# The main window with a full list (32,767 rows of 20 characters), offscreen:
# CodeRefresh with the events it posts, the repaint of both boxes among them,
# and one paint of the whole window.


def rows(run_gbench, ns, add, BUILD, ROOT):
    binary = BUILD / "bench" / "window" / "window_bench"
    if not binary.exists():
        return
    b = run_gbench("bench/window/window_bench", "--benchmark_repetitions=5",
                   "--benchmark_report_aggregates_only=true")
    refresh = ns(b["BM_WindowCodeRefresh_median"]) / 1e6
    add("CodeRefresh in the window with 32,767 rows", f"{refresh:.0f} ms", "under 16 ms", refresh < 16)
    paint = ns(b["BM_WindowPaint_median"]) / 1e6
    add("one paint of the window holding those 32,767 rows", f"{paint:.0f} ms", "-", True)
