# The encoder in process: a typical 33-character label against the
# copy-and-lookup floor (a new string of the same length, each byte through
# one 256-entry table: what any encoder must at least do) and against Zint's
# GS1-128 encode of the same data; long data for linearity; the data string
# and encoding of a full list. The shortest-symbol encoder of the drawn
# formats beside the window's, in the same run: the typical label (whose
# window symbol is already the shortest), a label it makes two characters
# shorter, and the command's benchmark labels in turn.


def measures(perf):
    binary = "bench/encoder/encoder_bench"
    if not perf.has(binary):
        return []
    filter_ = "typical|shortened|mixed|BM_Ean128/100$|BM_Ean128/100000$|FullList"

    def sample():
        return perf.gbench(binary, filter=filter_, min_time=0.05, repetitions=5)

    ns = lambda s: f"{s * 1e9:.0f} ns"
    ms = lambda s: f"{s * 1e3:.2f} ms"
    Row = perf.Row
    return [perf.Measure("encoder", sample, [
        Row("encoder, typical 33-character label, in process", lambda b: b["BM_Ean128/typical"], ns),
        Row("encoder, typical label, against the copy-and-lookup floor (a new string, one table lookup a byte)",
            lambda b: b["BM_Ean128/typical"] / b["BM_CopyLookupFloor/typical"], perf.times,
            perf.at_most(4, "at most 4 x the floor")),
        Row("encoder, typical label, against Zint's in-process GS1-128 encode",
            lambda b: b["BM_ZintEncode/typical"] / b["BM_Ean128/typical"], lambda x: f"{perf.times(x)} faster",
            perf.at_least(10, "at least 10 x faster")),
        Row("shortest-symbol encoder, typical label, against the window's encoder",
            lambda b: b["BM_Shortest/typical"] / b["BM_Ean128/typical"], perf.times,
            perf.at_most(2, "within 2 x")),
        Row("shortest-symbol encoder, (01)(10)(21) label two characters shorter, against the window's encoder",
            lambda b: b["BM_Shortest/shortened"] / b["BM_Ean128/shortened"], perf.times),
        Row("shortest-symbol encoder, the command's 999 benchmark labels in turn, against the window's encoder",
            lambda b: b["BM_Shortest/mixed"] / b["BM_Ean128/mixed"], perf.times),
        Row("encoder, 100,000 against 100 characters",
            lambda b: b["BM_Ean128/100000"] / b["BM_Ean128/100"], perf.times,
            perf.at_most(1300, "about 1,000 x (linear)")),
        Row("data string and encoding of a full list (32,767 rows of 20 characters)",
            lambda b: b["BM_RefreshFullList"], ms),
    ])]
