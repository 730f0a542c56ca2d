# Loading "ais.txt": the shipped catalogue and generated files, against a
# plain read-and-split of the same bytes into fields, and against a bare
# scan for line ends and TABs that keeps nothing.


def rows(run_gbench, ns, add, BUILD, ROOT):
    binary = BUILD / "bench" / "catalogue" / "catalogue_bench"
    if not binary.exists():
        return
    b = run_gbench("bench/catalogue/catalogue_bench", "--benchmark_filter=Shipped|Lines10000/|Lines30000/")
    load = ns(b["Shipped/LoadFile"])
    add("catalogue load (shipped ais.txt) vs a getline read-and-split into fields",
        f"{load / ns(b['Shipped/GetlineSplit']):.2f} x", "within 2 x", load <= 2 * ns(b["Shipped/GetlineSplit"]))
    add("catalogue load (shipped ais.txt) vs a scan that keeps nothing",
        f"{load / ns(b['Shipped/ReadAndSplitFloor']):.2f} x", "-", True)
    lin = ns(b["Lines30000/LoadFile"]) / ns(b["Lines10000/LoadFile"])
    add("catalogue load, 30,000 vs 10,000 lines", f"{lin:.2f} x the time", "about 3 x (linear)", lin <= 3.6)
