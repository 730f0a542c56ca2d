"""Builds the "Code 128" TrueType font from the bar-pattern table.

Input: a line "modules-per-em N", then lines "value code pattern" (see
dump_patterns.cpp), and the project's version. Each code draws
the bars of its value; the advance is the pattern's module count, so glyphs
butt together, and every bar spans the whole line (descender to ascender),
so bars of stacked lines touch. One module is 1/N em.
"""

import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

UNITS_PER_EM = 2048
ASCENT = 1536
DESCENT = UNITS_PER_EM - ASCENT
FAMILY = "Code 128"
VALUE_COUNT = 107
COPYRIGHT = "Copyright 2026 The Code EAN128 Authors"
MANUFACTURER = "The Code EAN128 Authors"
LICENCE_URL = "https://openfontlicense.org"
LICENCE = ("This Font Software is licensed under the SIL Open Font License, "
           "Version 1.1. This license is available with a FAQ at: " + LICENCE_URL)


def read_table(path):
    """(modules per em, [(value, code, pattern)])."""
    table = []
    per_em = None
    with open(path, encoding="ascii") as lines:
        for line in lines:
            if not line.strip():
                continue
            if line.startswith("modules-per-em "):
                per_em = int(line.split()[1])
                continue
            value, code, pattern = line.split()
            if not pattern.isdigit():
                raise ValueError(f"bad pattern for value {value}: {pattern}")
            table.append((int(value), int(code), pattern))
    if [v for v, _, _ in table] != list(range(VALUE_COUNT)):
        raise ValueError("the table must list values 0..106 in order")
    if not per_em or UNITS_PER_EM % per_em:
        raise ValueError("the table must say its modules-per-em, a divisor of 2048")
    return per_em, table


def bars_glyph(pattern, module):
    """Returns (glyph, advance): a rectangle per bar, bar first; `module` in
    font units."""
    pen = TTGlyphPen(None)
    x = 0
    for index, width in enumerate(int(w) for w in pattern):
        right = x + width * module
        if index % 2 == 0:
            # Clockwise, as TrueType wants outer contours.
            pen.moveTo((x, -DESCENT))
            pen.lineTo((x, ASCENT))
            pen.lineTo((right, ASCENT))
            pen.lineTo((right, -DESCENT))
            pen.closePath()
        x = right
    return pen.glyph(), x


def font_version(project_version):
    """(head.fontRevision, name ID 5) from "MAJOR.MINOR[.PATCH]"."""
    parts = project_version.split(".")
    if len(parts) < 2 or not all(p.isdigit() for p in parts) or int(parts[1]) > 999:
        raise ValueError(f"bad project version: {project_version}")
    major, minor = int(parts[0]), int(parts[1])
    return major + minor / 1000, f"Version {major}.{minor:03d}; Code EAN128 {project_version}"


def build(per_em, table, project_version, out_path):
    module = UNITS_PER_EM // per_em
    order = [".notdef"] + [f"value{v:03d}" for v, _, _ in table]
    glyphs = {".notdef": TTGlyphPen(None).glyph()}
    metrics = {".notdef": (11 * module, 0)}
    cmap = {}
    for value, code, pattern in table:
        name = f"value{value:03d}"
        glyphs[name], advance = bars_glyph(pattern, module)
        metrics[name] = (advance, 0)
        cmap[code] = name  # Latin-1: the code is the character

    revision, version_text = font_version(project_version)
    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT, lineGap=0)
    fb.setupNameTable({
        "familyName": FAMILY,
        "styleName": "Regular",
        "uniqueFontIdentifier": "Code EAN128: Code 128 Regular",
        "fullName": f"{FAMILY} Regular",
        "psName": "Code128-Regular",
        "version": version_text,
        "copyright": COPYRIGHT,
        "manufacturer": MANUFACTURER,
        "description": "Code 128 symbol characters, one glyph per symbol value",
        "licenseDescription": LICENCE,
        "licenseInfoURL": LICENCE_URL,
    })
    fb.setupOS2(
        sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0,
        usWinAscent=ASCENT, usWinDescent=DESCENT,
        sxHeight=ASCENT, sCapHeight=ASCENT,
        fsSelection=(1 << 6) | (1 << 7),  # REGULAR, USE_TYPO_METRICS
        ulCodePageRange1=1,  # Latin 1
        achVendID="NONE",  # no registered vendor ID; the name table names the maker
        fsType=0,  # installable: documents may embed it for editing
    )
    fb.setupPost()
    fb.font["head"].fontRevision = revision
    fb.save(out_path)


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(f"usage: {argv[0]} PATTERN_TABLE PROJECT_VERSION OUTPUT.ttf\n")
        return 2
    build(*read_table(argv[1]), argv[2], argv[3])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
