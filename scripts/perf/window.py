# The main window with a full list (32,767 rows of 20 characters), offscreen:
# CodeRefresh with the events it posts, the repaint of both boxes among them,
# and one paint of the whole window.


def measures(perf):
    binary = "bench/window/window_bench"
    if not perf.has(binary):
        return []

    def sample():
        return perf.gbench(binary, min_time=0.1, repetitions=3)

    ms = lambda s: f"{s * 1e3:.1f} ms"
    Row = perf.Row
    return [perf.Measure("window", sample, [
        Row("CodeRefresh in the window with 32,767 rows", lambda b: b["BM_WindowCodeRefresh"], ms,
            perf.under(16e-3, "under 16 ms")),
        Row("one paint of the window holding those 32,767 rows", lambda b: b["BM_WindowPaint"], ms,
            perf.under(5e-3, "under 5 ms")),
    ])]
