#!/usr/bin/python3
"""Writes N valid GS1 element-string lines (check digits right, and AIs
that need each other together) to stdout."""
import sys


def check_digit(digits):
    total = 0
    for i, c in enumerate(reversed(digits)):
        total += int(c) * (3 if i % 2 == 0 else 1)
    return str((10 - total % 10) % 10)


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 100000
    out = []
    for i in range(count):
        gtin = "0950110%06d" % (i % 1000000)
        gtin += check_digit(gtin)
        date = "26%02d%02d" % (1 + i % 12, 1 + i % 28)
        if i % 3 == 0:
            out.append("(01)%s(17)%s(10)LOT%05d\n" % (gtin, date, i))
        elif i % 3 == 1:
            out.append("(01)%s(10)B%d(21)S%07d\n" % (gtin, i % 977, i))
        else:
            # A pallet: its SSCC, the trade items it holds and their count,
            # as GS1's pair rules want them, within one symbol's 48 data
            # characters.
            sscc = "3950110%010d" % i
            out.append("(00)%s%s(02)%s(37)%d\n" % (sscc, check_digit(sscc), gtin, 1 + i % 99))
    sys.stdout.write("".join(out))


if __name__ == "__main__":
    main()
