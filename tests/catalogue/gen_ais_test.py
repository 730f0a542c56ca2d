#!/usr/bin/python3
"""The mapping rules of tools/gen_ais.py, on small dictionaries."""

import importlib.util
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
GENERATOR = REPO / "tools" / "gen_ais.py"
loader_ = importlib.util.spec_from_file_location("gen_ais", GENERATOR)
gen_ais = importlib.util.module_from_spec(loader_)
loader_.loader.exec_module(gen_ais)

HEADER = "# Copyright (c) 2021-2025 GS1 AISBL\n# Licensed under the Apache License, Version 2.0\n\n"


def render(lines):
    data, _ = gen_ais.render((HEADER + "\n".join(lines) + "\n").encode("utf-8"))
    return data


def data_lines(lines):
    return [l for l in render(lines).split(b"\r\n") if l and not l.startswith(b";")]


class MappingRules(unittest.TestCase):
    def check(self, dictionary_line, *expected):
        self.assertEqual(data_lines([dictionary_line]),
                         [e.encode("latin-1") for e in expected])

    def test_check_digit_at_the_end_of_a_fixed_value(self):
        self.check("00  *?  N18,csum,gcppos2  dlpkey  # SSCC", "00\tSSCC\t17\t1\t1\t0")
        self.check("01  *?  N14,csum,gcppos2  ex=255,37  # GTIN", "01\tGTIN\t13\t1\t1\t0")

    def test_check_digit_inside_the_value_is_typed(self):
        self.check("8006  ?  N14,csum,gcppos2 N4,pieceoftotal  ex=01  # ITIP", "8006\tITIP\t18\t1\t0\t0")
        self.check("253  ?  N13,csum,gcppos1 [X..17]  dlpkey  # GDTI", "253\tGDTI\t30\t0\t0\t1")
        self.check("8003  ?  N1,zero N13,csum,gcppos1 [X..16]  dlpkey  # GRAI", "8003\tGRAI\t30\t0\t0\t1")
        self.check("8013  ?  X..25,csumalpha,gcppos1  dlpkey  # GMN", "8013\tGMN\t25\t0\t0\t1")

    def test_lengths_and_flags_from_the_components(self):
        self.check("10   ?  X..20  req=01  # BATCH/LOT", "10\tBATCH/LOT\t20\t0\t0\t1")
        self.check("11  *?  N6,yymmd0  req=01  # PROD DATE", "11\tPROD DATE\t6\t1\t0\t0")
        self.check("4330  ?  N6 [X1],hyphen  req=00  # MAX TEMP F.", "4330\tMAX TEMP F.\t7\t0\t0\t1")
        self.check("7040  N1 X1 X1 X1,importeridx  # UIC+EXT", "7040\tUIC+EXT\t4\t1\t0\t1")
        self.check("8043  N18 [N..2]  req=01+21+8040  # PSIM", "8043\tPSIM\t20\t0\t0\t0")
        self.check("8010  ?  Y..30,gcppos1  dlpkey=8011  # CPID", "8010\tCPID\t30\t0\t0\t1")
        self.check("8030  ?  Z..90  req=00  # DIGSIG", "8030\tDIGSIG\t90\t0\t0\t1")
        self.check("423  ?  N3,iso3166 [N3],iso3166 [N3],iso3166  req=01  # COUNTRY",
                   "423\tCOUNTRY\t9\t0\t0\t0")

    def test_ranges_expand_and_measures_get_their_decimals(self):
        self.check("3100-3102  *?  N6  req=01,02 ex=310n  # NET WEIGHT (kg)",
                   "3100\tNET WEIGHT (kg) (0 dec.)\t6\t1\t0\t0",
                   "3101\tNET WEIGHT (kg) (1 dec.)\t6\t1\t0\t0",
                   "3102\tNET WEIGHT (kg) (2 dec.)\t6\t1\t0\t0")
        self.check("3928-3929  ?  N..15  req=01+30  # PRICE",
                   "3928\tPRICE (8 dec.)\t15\t0\t0\t0", "3929\tPRICE (9 dec.)\t15\t0\t0\t0")
        self.check("98-99  ?  X..90  # INTERNAL", "98\tINTERNAL\t90\t0\t0\t1", "99\tINTERNAL\t90\t0\t0\t1")
        self.check("37  ?  N..8  req=00+02  # COUNT", "37\tCOUNT\t8\t0\t0\t0")

    def test_title_is_latin1_and_follows_the_first_hash(self):
        self.assertEqual(data_lines(["3140  *?  N6  # AREA (m²)"])[0],
                         b"3140\tAREA (m\xb2) (0 dec.)\t6\t1\t0\t0")
        self.check("7030  ?  N3,iso3166999 X..27  req=01,02  # PROCESSOR # 0",
                   "7030\tPROCESSOR # 0\t30\t0\t0\t1")

    def test_untitled_ais_take_our_title_or_fail(self):
        self.check("8110  ?  X..70,couponcode", "8110\tCOUPON CODE (North America)\t70\t0\t0\t1")
        with self.assertRaisesRegex(gen_ais.DictionaryError, "no title"):
            render(["8199  ?  X..70"])

    def test_fails_loudly_on_what_it_cannot_map(self):
        for bad, why in [("3140  N6  # AREA (m€)", "Latin-1"),
                         ("31x0  N6  # BAD", "bad AI"),
                         ("3105-3100  N6  # BAD", "range"),
                         ("10  X..20 Req=01  # BAD", "attribute"),
                         ("10  A..20  # BAD", "no component"),
                         ("10  [X..20  # BAD", "component"),
                         ("10  X20  # A\n10  X20  # B", "twice")]:
            with self.subTest(bad=bad), self.assertRaisesRegex(gen_ais.DictionaryError, why):
                render(bad.split("\n"))

    def test_output_is_crlf_with_a_commented_attribution(self):
        data = render(["00  *?  N18,csum  # SSCC"])
        lines = data.split(b"\r\n")
        self.assertEqual(lines[-1], b"")  # ends with CR LF
        self.assertNotIn(b"\n", b"".join(lines))
        self.assertNotIn(b"\r", b"".join(lines))
        header = [l for l in lines if l.startswith(b";")]
        self.assertIn(b"; Copyright (c) 2021-2025 GS1 AISBL", header)
        self.assertTrue(any(b"Apache License" in l for l in header))
        self.assertEqual(lines[len(header)], b"00\tSSCC\t17\t1\t1\t0")


class CommandLine(unittest.TestCase):
    def run_generator(self, *args):
        return subprocess.run([sys.executable, str(GENERATOR), *map(str, args)],
                              capture_output=True, text=True)

    def test_check_tells_an_out_of_date_file(self):
        with tempfile.TemporaryDirectory() as tmp:
            out = Path(tmp) / "ais.txt"
            self.assertEqual(self.run_generator("--check", "--output", out).returncode, 1)
            self.assertEqual(self.run_generator("--output", out).returncode, 0)
            self.assertEqual(self.run_generator("--check", "--output", out).returncode, 0)
            out.write_bytes(out.read_bytes() + b";\r\n")
            result = self.run_generator("--check", "--output", out)
            self.assertEqual(result.returncode, 1)
            self.assertIn("out of date", result.stderr)

    def test_a_bad_dictionary_fails_without_writing(self):
        with tempfile.TemporaryDirectory() as tmp:
            dictionary, out = Path(tmp) / "d.txt", Path(tmp) / "ais.txt"
            dictionary.write_text("3140  N6  # AREA (m€)\n", encoding="utf-8")
            result = self.run_generator("--dictionary", dictionary, "--output", out)
            self.assertEqual(result.returncode, 2)
            self.assertIn("U+20AC", result.stderr)
            self.assertFalse(out.exists())


if __name__ == "__main__":
    unittest.main()
