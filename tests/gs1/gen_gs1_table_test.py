#!/usr/bin/python3
"""tools/gen_gs1_table.py refuses what it cannot turn into a sound table."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
GENERATOR = REPO / "tools" / "gen_gs1_table.py"
COUNTRIES = Path(sys.argv[1]) if len(sys.argv) > 1 else Path("/usr/share/iso-codes/json/iso_3166-1.json")


class Generator(unittest.TestCase):
    def run_on(self, *lines):
        with tempfile.TemporaryDirectory() as work:
            dictionary = Path(work) / "dictionary.txt"
            dictionary.write_text("# test\n" + "\n".join(lines) + "\n", encoding="utf-8")
            output = Path(work) / "table.cpp"
            result = subprocess.run(
                [sys.executable, str(GENERATOR), "--dictionary", str(dictionary),
                 "--linters", str(REPO / "gs1" / "linters.h"), "--countries", str(COUNTRIES),
                 "--code-lists", str(REPO / "data" / "gs1-code-lists"), "--output", str(output)],
                capture_output=True, text=True)
            return result, output.read_text() if output.exists() else ""

    def test_an_unknown_linter_fails_the_build(self):
        result, table = self.run_on("01  *?  N14,csum,gcppos2  # GTIN", "99  ?  X..90,brandnew  # INTERNAL")
        self.assertEqual(result.returncode, 2)
        self.assertIn("unknown linter 'brandnew'", result.stderr)
        self.assertEqual(table, "")

    def test_a_known_one_generates(self):
        result, table = self.run_on("01  *?  N14,csum,gcppos2  ex=255,37  # GTIN")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn('{"csum", &lint::csum}', table)
        self.assertIn('{"37", 37, 37}', table)

    def test_unsound_layouts_are_refused(self):
        for line, why in [
            ("7007  ?  N..6 N6  # X", "only the last component may vary"),
            ("7007  ?  [N6] N6  # X", "mandatory component follows an optional one"),
            ("17  *?  N..6  # X", "predefined-length AI of varying length"),
            ("17  ?  N6  req=01+2x  # X", "bad AI or pattern"),
        ]:
            result, _ = self.run_on(line)
            self.assertEqual(result.returncode, 2, line)
            self.assertIn(why, result.stderr, line)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
