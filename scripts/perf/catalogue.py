# Loading "ais.txt": the shipped catalogue and generated files, against a
# plain read-and-split of the same bytes into fields, and against a bare
# scan for line ends and TABs that keeps nothing.


def measures(perf):
    binary = "bench/catalogue/catalogue_bench"
    if not perf.has(binary):
        return []

    def sample():
        return perf.gbench(binary, filter="Shipped|Lines10000/|Lines30000/", min_time=0.05, repetitions=3)

    Row = perf.Row
    return [perf.Measure("catalogue", sample, [
        Row("catalogue load (shipped ais.txt) against a getline read-and-split into fields",
            lambda b: b["Shipped/LoadFile"] / b["Shipped/GetlineSplit"], perf.times,
            perf.at_most(2, "within 2 x")),
        Row("catalogue load (shipped ais.txt) against a scan that keeps nothing",
            lambda b: b["Shipped/LoadFile"] / b["Shipped/ReadAndSplitFloor"], perf.times),
        Row("catalogue load, 30,000 against 10,000 lines",
            lambda b: b["Lines30000/LoadFile"] / b["Lines10000/LoadFile"], perf.times,
            perf.at_most(3.6, "about 3 x (linear)")),
    ])]
