#!/usr/bin/python3
"""Writes N GS1 element-string lines to stdout, valid under GS1's checks
(check digits, dates, and the AIs each AI needs), as reading back applies
them. The same three kinds in turn as bench/read/read_bench.cpp."""
import os
import sys

# The check digit as the command's own benchmark lines compute it.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cli"))
from make_lines import check_digit  # noqa: E402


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
            out.append("(01)%s(3103)%06d(21)%d\n" % (gtin, i % 999999, i))
    sys.stdout.write("".join(out))


if __name__ == "__main__":
    main()
