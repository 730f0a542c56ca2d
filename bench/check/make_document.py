"""Writes the document that --check is timed on: PAGES pages of FOUR
symbols each, in the "Code 128" font, as flat ODT and, through LibreOffice,
as PDF. The symbols are the command's own for distinct labels.

usage: make_document.py EAN128 FONT.ttf OUT_DIR [PAGES] [PER_PAGE]
Prints the PDF's path.
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "support"))
from office_documents import Failure, convert, flat_odt, odf, private_fontconfig, run  # noqa: E402

STYLES = """  <style:default-style style:family="paragraph">
   <style:text-properties style:font-name="DejaVu Sans" fo:font-size="11pt" style:letter-kerning="false"/>
  </style:default-style>
  <style:style style:name="Lot" style:family="paragraph">
   <style:paragraph-properties fo:margin-left="10mm" fo:margin-top="4mm"/>
  </style:style>
  <style:style style:name="Symbol" style:family="paragraph">
   <style:paragraph-properties fo:margin-left="10mm" fo:margin-right="10mm" fo:margin-top="4mm"
    fo:margin-bottom="4mm" fo:text-align="start"/>
   <style:text-properties style:font-name="Code 128" fo:font-size="28pt" style:letter-kerning="false"/>
  </style:style>
  <style:style style:name="Break" style:family="paragraph" style:parent-style-name="Lot">
   <style:paragraph-properties fo:break-before="page"/>
  </style:style>"""


def labels_odt(texts, per_page):
    """Each symbol under a line of text, as labels on a sheet are; a page
    break before every `per_page`-th, so the page count is known."""
    paragraphs = []
    for k, text in enumerate(texts):
        lot = "Break" if k and k % per_page == 0 else "Lot"
        paragraphs.append(f'<text:p text:style-name="{lot}">Label {k + 1}</text:p>')
        paragraphs.append(f'<text:p text:style-name="Symbol">{odf(text)}</text:p>')
    return flat_odt(["Code 128", "DejaVu Sans"], STYLES, "\n".join(paragraphs))


def main(argv):
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    ean128, font, outdir = argv[1:4]
    pages = int(argv[4]) if len(argv) > 4 else 100
    per_page = int(argv[5]) if len(argv) > 5 else 4
    count = pages * per_page
    elements = [f"(01)09501101530003(10)LOT{k:05d}(21)S{k}" for k in range(count)]
    try:
        texts = run([ean128, "--format", "text"] + elements).stdout.decode("utf-8").split("\n")[:count]
        os.makedirs(outdir, exist_ok=True)
        document = os.path.join(outdir, f"labels-{pages}.fodt")
        with open(document, "w", encoding="utf-8") as out:
            out.write(labels_odt(texts, per_page))
        with tempfile.TemporaryDirectory(prefix="ean128-check-bench-") as work:
            pdf = convert(document, "pdf", work, private_fontconfig(work, [font]), timeout=300)
    except (Failure, subprocess.TimeoutExpired) as failure:
        sys.stderr.write(f"{failure}\n")
        return 1
    print(pdf)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
