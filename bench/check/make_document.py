"""Writes the document that --check is timed on: PAGES pages of FOUR
symbols each, in the "Code 128" font, as flat ODT and, through LibreOffice,
as PDF. The symbols are the command's own for distinct labels.

usage: make_document.py EAN128 FONT.ttf OUT_DIR [PAGES] [PER_PAGE]
Prints the PDF's path.
"""

import os
import shutil
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape


def flat_odt(texts, per_page):
    def odf(text):
        return "".join("<text:s/>" if c == " " else escape(c) for c in text)

    paragraphs = []
    for k, text in enumerate(texts):
        lot = "Break" if k and k % per_page == 0 else "Lot"
        paragraphs.append(f'<text:p text:style-name="{lot}">Label {k + 1}</text:p>')
        paragraphs.append(f'<text:p text:style-name="Symbol">{odf(text)}</text:p>')
    body = "\n".join(paragraphs)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text"
 xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0">
 <office:font-face-decls>
  <style:font-face style:name="Code 128" svg:font-family="&apos;Code 128&apos;"/>
  <style:font-face style:name="DejaVu Sans" svg:font-family="&apos;DejaVu Sans&apos;"/>
 </office:font-face-decls>
 <office:styles>
  <style:default-style style:family="paragraph">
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
  </style:style>
 </office:styles>
 <office:body>
  <office:text>
{body}
  </office:text>
 </office:body>
</office:document>
"""


def main(argv):
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    ean128, font, outdir = argv[1:4]
    pages = int(argv[4]) if len(argv) > 4 else 100
    per_page = int(argv[5]) if len(argv) > 5 else 4
    count = pages * per_page
    elements = [f"(01)09501101530003(10)LOT{k:05d}(21)S{k}" for k in range(count)]
    done = subprocess.run([ean128, "--format", "text"] + elements, capture_output=True, check=True)
    texts = done.stdout.decode("utf-8").split("\n")[:count]
    os.makedirs(outdir, exist_ok=True)
    document = os.path.join(outdir, f"labels-{pages}.fodt")
    with open(document, "w", encoding="utf-8") as out:
        out.write(flat_odt(texts, per_page))
    with tempfile.TemporaryDirectory(prefix="ean128-check-bench-") as work:
        fonts = os.path.join(work, "fonts")
        os.makedirs(fonts)
        shutil.copy(font, fonts)
        conf = os.path.join(work, "fonts.conf")
        with open(conf, "w", encoding="utf-8") as out:
            out.write(f'<?xml version="1.0"?><fontconfig><cachedir>{escape(work)}/fc</cachedir>'
                      f'<include ignore_missing="yes">/etc/fonts/fonts.conf</include><dir>{escape(fonts)}</dir>'
                      "</fontconfig>")
        env = dict(os.environ, FONTCONFIG_FILE=conf, HOME=work)
        env.pop("DISPLAY", None)
        subprocess.run(["libreoffice", f"-env:UserInstallation=file://{work}/profile", "--headless", "--norestore",
                        "--nologo", "--nodefault", "--nolockcheck", "--convert-to", "pdf", "--outdir", outdir,
                        document], env=env, capture_output=True, check=True, timeout=300)
    pdf = os.path.splitext(document)[0] + ".pdf"
    if not os.path.exists(pdf):
        sys.stderr.write("LibreOffice wrote no PDF\n")
        return 1
    print(pdf)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
