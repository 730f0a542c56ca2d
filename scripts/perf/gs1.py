# GS1's checks in process: one typical label (GTIN, date, batch, serial),
# its data string parsed and checked as the window does, and a pallet label
# with its pair rules.


def measures(perf):
    binary = "bench/gs1/gs1_bench"
    if not perf.has(binary):
        return []

    def sample():
        return perf.gbench(binary, filter="^(CheckElements|CheckDataString|CheckPalletLabel)$", min_time=0.05,
                           repetitions=5)

    ns = lambda s: f"{s * 1e9:.0f} ns"
    Row = perf.Row
    return [perf.Measure("gs1", sample, [
        Row("GS1's checks on one typical label, in process", lambda b: b["CheckElements"], ns,
            perf.under(2e-6, "under 2 µs")),
        Row("GS1's checks on that label's data string, parsed first as the window does", lambda b: b["CheckDataString"], ns),
        Row("GS1's checks on a pallet label (SSCC, content, count, weight)", lambda b: b["CheckPalletLabel"], ns),
    ])]
