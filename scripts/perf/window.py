# The main window with a full list, offscreen: CodeRefresh with the events
# it posts (GS1's check and the repaint of both boxes among them), and one
# paint of the whole window. Two lists of 32,767 rows: 20-character rows
# that stop the check at the second, and GS1 element strings (batch,
# serial, date, GTIN) that it parses and lints to the end.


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
        Row("CodeRefresh with 32,767 GS1 element strings, all checked",
            lambda b: b["BM_WindowCodeRefreshElementStrings"], ms, perf.under(16e-3, "under 16 ms")),
        Row("one paint of the window holding those element strings", lambda b: b["BM_WindowPaintElementStrings"], ms,
            perf.under(5e-3, "under 5 ms")),
    ])]
