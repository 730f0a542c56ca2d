"""Checks the generated "Code 128" font file itself: names, metrics, cmap."""

import sys
import unittest

from fontTools.ttLib import TTFont

FONT = None
PROJECT_VERSION = None


def symbol_codes():
    return set(range(32, 127)) | set(range(200, 212))


class FontFile(unittest.TestCase):
    def setUp(self):
        self.font = TTFont(FONT)

    def test_family_is_code_128(self):
        self.assertEqual(self.font["name"].getDebugName(1), "Code 128")
        self.assertEqual(self.font["name"].getDebugName(2), "Regular")

    def test_names_say_who_made_it_and_under_which_licence(self):
        name = self.font["name"]
        self.assertRegex(name.getDebugName(0), r"^Copyright \d{4} ")
        self.assertTrue(name.getDebugName(8))
        self.assertIn("SIL Open Font License, Version 1.1", name.getDebugName(13))
        self.assertEqual(name.getDebugName(14), "https://openfontlicense.org")

    def test_version_is_the_projects(self):
        major, minor = (int(p) for p in PROJECT_VERSION.split(".")[:2])
        self.assertEqual(self.font["name"].getDebugName(5),
                         f"Version {major}.{minor:03d}; Code EAN128 {PROJECT_VERSION}")
        self.assertAlmostEqual(self.font["head"].fontRevision, major + minor / 1000, places=3)

    def test_installable_so_documents_may_embed_it_for_editing(self):
        self.assertEqual(self.font["OS/2"].fsType, 0)

    def test_cmap_holds_exactly_the_symbol_codes(self):
        for table in self.font["cmap"].tables:
            self.assertEqual(set(table.cmap), symbol_codes(), table)

    def test_a_module_is_a_32nd_of_the_em_and_the_line_is_one_em(self):
        head, hhea, os2 = self.font["head"], self.font["hhea"], self.font["OS/2"]
        self.assertEqual(head.unitsPerEm, 2048)
        self.assertEqual(hhea.ascent - hhea.descent, 2048)
        self.assertEqual(hhea.lineGap, 0)
        self.assertEqual(os2.sTypoAscender - os2.sTypoDescender, 2048)
        self.assertEqual(os2.usWinAscent + os2.usWinDescent, 2048)
        cmap = self.font.getBestCmap()
        hmtx = self.font["hmtx"]
        for code in symbol_codes():
            advance, _ = hmtx[cmap[code]]
            self.assertEqual(advance, (13 if code == 211 else 11) * 64, code)

    def test_every_mapped_glyph_is_inked_over_the_whole_line(self):
        glyf = self.font["glyf"]
        cmap = self.font.getBestCmap()
        for code in symbol_codes():
            glyph = glyf[cmap[code]]
            self.assertGreater(glyph.numberOfContours, 0, code)
            self.assertEqual((glyph.yMin, glyph.yMax), (-512, 1536), code)
            self.assertEqual(glyph.xMin, 0, code)


if __name__ == "__main__":
    FONT = sys.argv.pop(1)
    PROJECT_VERSION = sys.argv.pop(1)
    unittest.main()
