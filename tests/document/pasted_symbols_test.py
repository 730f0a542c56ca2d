"""What Copy gives, pasted into a word-processor document set in "Code 128",
prints as bar codes that a real decoder reads.

The symbol strings come from the real `ean128 --format text` (the clipboard's
text). They go into a flat ODF text document in the font "Code 128", which
LibreOffice finds through a private fontconfig setup holding only a copy of
the built font. LibreOffice converts it to PDF, pdffonts proves no other font
drew it, pdftoppm renders the page at 300 dpi and zbarimg must read every
symbol back as its GS1 data.

usage: pasted_symbols_test.py EAN128 FONT.ttf OUTPUT_DIR
OUTPUT_DIR keeps the document, the PDF and the page's PNG for a look.
"""

import base64
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from office_documents import (  # noqa: E402
    Failure, convert, flat_odt, need_tools, odf, page_styles, private_fontconfig, run)

GS = "\x1d"

# Element strings and the data a decoder gives for them: the leading FNC1
# marks GS1 and is not data; an inner FNC1 (after a variable-length field
# that is not last) reads as GS.
CASES = [
    ("(01)09501101530003(10)ABC123", "0109501101530003" "10ABC123"),
    ("(01)09501101530003(17)261231(21)XYZ0042", "0109501101530003" "17261231" "21XYZ0042"),
    ("(01)09501101530003(10)LOT42(17)261231", "0109501101530003" "10LOT42" + GS + "17261231"),
    ("(00)095011015300000010(400)PO-7788/b", "00095011015300000010" "400PO-7788/b"),
]

FONT_FAMILY = "Code 128"
FONT_PS_NAME = "Code128"  # pdffonts shows the PostScript name, subset-tagged
FONT_SIZE_PT = 36  # one module = 36/32 pt = 0.4 mm
PAGE_WIDTH_MM, PAGE_MARGIN_MM, INDENT_MM = 210, 15, 10
PT_PER_MM = 72 / 25.4


def font_env(work, font):
    """The private fontconfig, proved to list our family before LibreOffice
    relies on it."""
    env = private_fontconfig(work, [font])
    listed = run(["fc-list"], env).stdout.decode(errors="replace")
    if not any(f"{FONT_FAMILY}:" in line for line in listed.splitlines()):
        raise Failure(f'fc-list under {env["FONTCONFIG_FILE"]} does not list "{FONT_FAMILY}"')
    return env


def symbol_texts(ean128):
    out = run([ean128, "--format", "text"] + [element for element, _ in CASES]).stdout
    texts = out.decode("utf-8").split("\n")
    if texts[-1] != "" or len(texts) != len(CASES) + 1:
        raise Failure(f"ean128 gave {len(texts) - 1} lines for {len(CASES)} inputs: {out!r}")
    return texts[:-1]


def check_fits(texts):
    """A symbol that wraps would not decode; say so plainly instead."""
    line_pt = (PAGE_WIDTH_MM - 2 * (PAGE_MARGIN_MM + INDENT_MM)) * PT_PER_MM
    for (element, _), text in zip(CASES, texts):
        modules = 11 * len(text) + 2  # the stop character has 13 modules
        width_pt = modules * FONT_SIZE_PT / 32
        if width_pt > line_pt:
            raise Failure(f"{element}: {width_pt:.0f} pt wide, the line has {line_pt:.0f} pt")


STYLES = f"""  <style:default-style style:family="paragraph">
   <style:text-properties style:font-name="{FONT_FAMILY}" style:font-name-asian="{FONT_FAMILY}"
    style:font-name-complex="{FONT_FAMILY}" fo:font-size="{FONT_SIZE_PT}pt" fo:language="zxx" fo:country="none"
    style:letter-kerning="false" fo:hyphenate="false"/>
  </style:default-style>
  <style:style style:name="Symbol" style:family="paragraph">
   <style:paragraph-properties fo:margin-left="{INDENT_MM}mm" fo:margin-right="{INDENT_MM}mm"
    fo:margin-top="8mm" fo:margin-bottom="8mm" fo:text-align="start" fo:text-indent="0mm"/>
   <style:text-properties style:font-name="{FONT_FAMILY}" fo:font-size="{FONT_SIZE_PT}pt"
    fo:letter-spacing="normal" style:letter-kerning="false" fo:hyphenate="false"/>
  </style:style>"""


def symbols_odt(texts):
    """One symbol a paragraph. Indents on both sides are the quiet zone
    (10 mm = 25 modules) on top of the page margins; nothing in the document
    is set in another font."""
    paragraphs = "\n".join(f'   <text:p text:style-name="Symbol">{odf(t)}</text:p>' for t in texts)
    page = page_styles(PAGE_WIDTH_MM, 297, PAGE_MARGIN_MM, PAGE_MARGIN_MM)
    return flat_odt([FONT_FAMILY], STYLES, paragraphs, page)


def check_fonts(pdf):
    """Every glyph on the page must be ours: a substituted family, or a
    fallback font for a character ours lacks, shows up here."""
    lines = run(["pdffonts", pdf]).stdout.decode(errors="replace").splitlines()[2:]
    names = [line.split()[0] for line in lines if line.strip()]
    ours = [n for n in names if n.split("+")[-1].startswith(FONT_PS_NAME)]
    if not ours:
        raise Failure(f'LibreOffice did not use "{FONT_FAMILY}"; the PDF has: {", ".join(names) or "no fonts"}')
    others = [n for n in names if n not in ours]
    if others:
        raise Failure(f"glyphs drawn in other fonts: {', '.join(others)}")
    return names


def decode(png):
    """(data, GS1 flag) of every Code 128 symbol zbarimg finds on the page.
    Data that is not printable (a GS) comes base64-encoded."""
    out = run(["zbarimg", "--quiet", "--xml", "-Sdisable", "-Scode128.enable", png]).stdout
    ns = "{http://zbar.sourceforge.net/2008/barcode}"
    found = []
    for symbol in ElementTree.fromstring(out).iter(ns + "symbol"):
        data = symbol.find(ns + "data")
        text = data.text or ""
        raw = base64.b64decode(text) if data.get("format") == "base64" else text.encode("utf-8")
        found.append((raw.decode("latin-1"), "GS1" in symbol.get("modifiers", "").split(",")))
    return found


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    ean128, font, outdir = argv[1:]
    os.makedirs(outdir, exist_ok=True)
    try:
        need_tools("fc-list", "libreoffice", "pdffonts", "pdftoppm", "zbarimg")
        texts = symbol_texts(ean128)
        check_fits(texts)
        with tempfile.TemporaryDirectory(prefix="ean128-document-") as work:
            env = font_env(work, font)
            document = os.path.join(outdir, "pasted_symbols.fodt")
            with open(document, "w", encoding="utf-8") as out:
                out.write(symbols_odt(texts))
            pdf = convert(document, "pdf", work, env)
        fonts = check_fonts(pdf)
        page = os.path.join(outdir, "pasted_symbols")
        run(["pdftoppm", "-r", "300", "-png", "-singlefile", pdf, page])
        found = decode(page + ".png")
    except (Failure, subprocess.TimeoutExpired) as failure:
        print(f"FAIL: {failure}")
        return 1

    print(f"fonts in the PDF: {', '.join(fonts)}")
    failed = 0
    expected = [(data, True) for _, data in CASES]
    for (element, data), text in zip(CASES, texts):
        ok = (data, True) in found
        failed += not ok
        print(f"{'ok  ' if ok else 'FAIL'} {element}: pasted {text!r}, want {data!r}")
    for data, gs1 in found:
        if (data, gs1) not in expected:
            failed += 1
            print(f"FAIL unexpected symbol: {data!r}{'' if gs1 else ' (no GS1 flag)'}")
    print(f"{len(found)} symbols read, {failed} wrong or missing")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
