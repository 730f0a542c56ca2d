"""`ean128 --check` on documents that LibreOffice made: a good symbol and
each fault a format can show, one paragraph each, in one flat ODT written
here, converted by LibreOffice to .odt, .docx and .pdf, and each checked.
Then the files --check must refuse with a clear message.

usage: document_check_test.py EAN128 FONT.ttf OUTPUT_DIR
OUTPUT_DIR keeps the documents for a look.
"""

import json
import os
import subprocess
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from office_documents import Failure, convert, flat_odt, odf, page_styles, private_fontconfig, run  # noqa: E402

FONT_FAMILY = "Code 128"
WIDE_FAMILY = "Code 128 Wide"  # another maker's "Code 128": same bars, wider advances
KERNED_FAMILY = "Code 128 Kerned"  # ours with a kerning pair, for pair kerning to act on
FONT_SIZE_PT = 36

GOOD = "(01)09501101530003(10)ABC123"
QUOTED = "(01)09501101530003(10)02"  # its symbol holds a "
MONTH_13 = "(01)09501101530003(17)261332"
KERNING = 'pair kerning is on, which moves the bars of a "Code 128" font with kerning pairs'
KERNING_WARNING = f" (warning: {KERNING})"


def symbol(ean128, element, lint="error"):
    return run([ean128, "--lint", lint, "--format", "text", element]).stdout.decode("utf-8").rstrip("\n")


def paragraph(body, style="Symbol"):
    return f'<text:p text:style-name="{style}">{body}</text:p>'


def span(text, style):
    return f'<text:span text:style-name="{style}">{text}</text:span>'


def cases(ean128):
    """(what, paragraph, expected by format). An expectation is the HRI, or a
    piece of the problem's message; "same" takes the word processors'."""
    good = symbol(ean128, GOOD)
    quoted = symbol(ean128, QUOTED)
    short_a, short_b = symbol(ean128, "(10)A1", "off"), symbol(ean128, "(10)B2", "off")
    check = good[-2]
    broken = good[:-2] + ("a" if check != "a" else "b") + good[-1]
    half = len(good) // 2
    nbsp = good.replace(" ", "\u00a0")
    wp = lambda expect, pdf="same": {"odt": expect, "docx": expect, "pdf": expect if pdf == "same" else pdf}
    return [
        ("good symbol", paragraph(odf(good)), wp(GOOD)),
        ("split over two lines", paragraph(odf(good), "Narrow"), wp(GOOD, pdf="split over two lines")),
        ("curly quote", paragraph(odf(quoted.replace('"', "\u201d"))),
         wp("is U+201D (right double quotation mark \u201d), which is no symbol character; probably '\"'; "
            "with it restored the symbol reads " + QUOTED)),
        ("no-break space", paragraph(odf(nbsp)),
         wp("is U+00A0 (no-break space), which is no symbol character; probably a space",
            pdf="a space is not the font's width")),
        ("broken check character", paragraph(odf(broken)), wp("check character is")),
        ("no stop", paragraph(odf(good[:-1])), wp("stop")),
        ("part in another font", paragraph(odf(good[:half]) + span(odf(good[half:half + 3]), "Other") +
                                           odf(good[half + 3:])),
         wp('not "Code 128"')),
        ("two symbols in one run", paragraph(odf(short_a + short_b)),
         wp("the run holds 2 symbols with no quiet zone between them: (10)A1, (10)B2")),
        ("justified", paragraph(odf(good), "Justified"),
         wp("the paragraph is justified", pdf="a space is not the font's width")),
        ("letter spacing", paragraph(odf(good), "Spaced"),
         wp("letter spacing", pdf="letter spacing of 0.4 modules")),
        # Kerning on is only told: our font has no pairs; a PDF shows whether a glyph moved.
        ("kerning", paragraph(odf(good), "Kerned"), wp(GOOD + KERNING_WARNING, pdf=GOOD)),
        ("kerning that acts", paragraph(span(odf(good), "KernedFont"), "Kerned"),
         wp(GOOD + KERNING_WARNING, pdf="kerning or letter spacing moves 1 glyph by up to -")),
        ("no quiet zone", paragraph(span("Lot:", "Other") + odf(good), "Symbol"),
         wp(GOOD, pdf="no quiet zone: ink")),
        ("another maker's font", paragraph(span(odf(good), "Wide")),
         wp(GOOD, pdf='is not this program\'s "Code 128"')),
        ("printed white", paragraph(span(odf(good), "White")),
         wp(GOOD, pdf="zbar cannot read the symbol printed at 300 dpi")),
        ("GS1 finding", paragraph(odf(symbol(ean128, MONTH_13, "off"))),
         wp("(17) position 3: month 13 does not exist")),
    ]


def text_props(extra=""):
    return (f'<style:text-properties style:font-name="{FONT_FAMILY}" fo:font-size="{FONT_SIZE_PT}pt" '
            f'style:letter-kerning="false" fo:hyphenate="false" {extra}/>')


def para_style(name, props="", text=""):
    return (f'<style:style style:name="{name}" style:family="paragraph" style:parent-style-name="Symbol">'
            f'<style:paragraph-properties {props}/>{text}</style:style>')


STYLES = f"""  <style:default-style style:family="paragraph">
   <style:text-properties style:font-name="DejaVu Sans" fo:font-size="12pt" fo:language="zxx" fo:country="none"
    style:letter-kerning="false"/>
  </style:default-style>
  <style:style style:name="Symbol" style:family="paragraph">
   <style:paragraph-properties fo:margin-left="10mm" fo:margin-right="10mm" fo:margin-top="3mm"
    fo:margin-bottom="3mm" fo:text-align="start" fo:text-indent="0mm"/>
   {text_props()}
  </style:style>
  {para_style("Justified", 'fo:text-align="justify" fo:text-align-last="justify"')}
  {para_style("Spaced", "", text_props('fo:letter-spacing="0.5pt"'))}
  {para_style("Kerned", "", text_props().replace('letter-kerning="false"', 'letter-kerning="true"'))}
  {para_style("Narrow", 'fo:margin-right="110mm"')}
  <style:style style:name="Other" style:family="text">
   <style:text-properties style:font-name="DejaVu Sans"/>
  </style:style>
  <style:style style:name="KernedFont" style:family="text">
   <style:text-properties style:font-name="{KERNED_FAMILY}"/>
  </style:style>
  <style:style style:name="White" style:family="text">
   <style:text-properties fo:color="#ffffff"/>
  </style:style>
  <style:style style:name="Wide" style:family="text">
   <style:text-properties style:font-name="{WIDE_FAMILY}"/>
  </style:style>"""


def styled_odt(paragraphs, page_height_mm=297):
    """The paragraphs under the styles above, each fault's style among them."""
    return flat_odt([FONT_FAMILY, WIDE_FAMILY, KERNED_FAMILY, "DejaVu Sans"], STYLES, "\n".join(paragraphs),
                    page_styles(210, page_height_mm, 15, 10))


def renamed(font, family):
    from fontTools.ttLib import TTFont
    other = TTFont(font)
    other["OS/2"].version = max(other["OS/2"].version, 4)  # its fsSelection bits need 4
    for record in other["name"].names:
        if record.nameID in (1, 3, 4, 6, 16):
            text = record.toUnicode()
            record.string = text.replace("Code 128", family).replace("Code128", family.replace(" ", ""))
    return other


def wide_font(font, out):
    """Our font renamed, its advances a quarter wider: what another maker's
    "Code 128" with other widths looks like in a PDF."""
    wide = renamed(font, WIDE_FAMILY)
    for name, (advance, lsb) in list(wide["hmtx"].metrics.items()):
        wide["hmtx"].metrics[name] = (advance * 5 // 4, lsb)
    wide.save(out)


def kerned_font(font, out):
    """Our font renamed, with one kerning pair: ! then ) one module closer."""
    from fontTools.feaLib.builder import addOpenTypeFeaturesFromString
    kerned = renamed(font, KERNED_FAMILY)
    addOpenTypeFeaturesFromString(kerned, "feature kern { pos value001 value009 -64; } kern;")
    kerned.save(out)


def font_env(work, font):
    """Our font and its two altered copies, for LibreOffice to find."""
    wide, kerned = os.path.join(work, "code128wide.ttf"), os.path.join(work, "code128kerned.ttf")
    wide_font(font, wide)
    kerned_font(font, kerned)
    return private_fontconfig(work, [font, wide, kerned])


def check(ean128, *files, fmt="text"):
    done = run([ean128, "--check", "--format", fmt, *files], ok=(0, 1, 2), timeout=120)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


def compare_format(ean128, path, table, key):
    """Each case's line holds its expectation; the line count is the case count."""
    status, out, err = check(ean128, path)
    lines = out.splitlines()
    failed = 0
    if len(lines) != len(table):
        print(f"FAIL {key}: {len(lines)} lines for {len(table)} symbols:\n{out}{err}")
        return 1
    for (what, _, expected), line in zip(table, lines):
        want = expected[key]
        message = line.split(": ", 2)[-1] if ", after" not in line else line.split('": ', 1)[-1]
        good = (message == want) if want.startswith("(") and "position" not in want else want in message
        failed += not good
        print(f"{'ok  ' if good else 'FAIL'} {key} {what}: {line}" + ("" if good else f"\n     want: {want}"))
    if status != 1:
        print(f"FAIL {key}: exit {status}, want 1 (some symbols have problems)")
        failed += 1
    return failed


def lint_modes(ean128, work, table):
    """--lint decides what GS1's findings do, as for encoding: a problem, a
    warning in brackets, or nothing."""
    finding = next(p for what, p, _ in table if what == "GS1 finding")
    document = os.path.join(work, "lint.fodt")
    with open(document, "w", encoding="utf-8") as out:
        out.write(styled_odt([finding]))
    failed = 0
    for lint, status, line in [
            ("error", 1, "(17) position 3: month 13 does not exist"),
            ("warn", 0, "(01)09501101530003(17)261332 (warning: (17) position 3: month 13 does not exist)"),
            ("off", 0, "(01)09501101530003(17)261332")]:
        got, out, _ = check(ean128, "--lint", lint, document)
        good = got == status and out == f"{document}: paragraph 1: {line}\n"
        failed += not good
        print(f"{'ok  ' if good else 'FAIL'} --lint {lint}: exit {got}, {out.strip()}")
    return failed


def split_over_pages(ean128, work, env, table):
    """Pages one line high: the narrow paragraph's two lines fall on two."""
    split = next(p for what, p, _ in table if what == "split over two lines")
    document = os.path.join(work, "pages.fodt")
    with open(document, "w", encoding="utf-8") as out:
        out.write(styled_odt([split], page_height_mm=40))
    _, out, _ = check(ean128, convert(document, "pdf", work, env))
    lines = out.splitlines()
    want = ["page 1: the run goes on at the top of page 2", "page 2: the run begins at the foot of page 1"]
    good = len(lines) == 2 and all(w.split(": ", 1)[1] in line and w.split(": ")[0] in line
                                   for w, line in zip(want, lines))
    print(f"{'ok  ' if good else 'FAIL'} pdf split over two pages:", *lines, sep="\n  ")
    return 0 if good else 1


def bad_files(ean128, work, pdf):
    """Files --check cannot read: each named with its reason, exit 2, and the
    other files still checked."""
    def write(name, data):
        path = os.path.join(work, name)
        with open(path, "wb") as out:
            out.write(data)
        return path

    bomb = ('<?xml version="1.0"?><!DOCTYPE d [<!ENTITY a "aaaaaaaaaa">' +
            "".join(f'<!ENTITY {chr(98 + k)} "{("&" + chr(97 + k) + ";") * 10}">' for k in range(9)) +
            ']><office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
            'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:text>'
            '<text:p>&j;</text:p></office:text></office:body></office:document>')
    zip_bomb = os.path.join(work, "bomb.odt")
    with zipfile.ZipFile(zip_bomb, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("mimetype", "application/vnd.oasis.opendocument.text")
        z.writestr("content.xml", b"<" + b" " * (80 << 20))
    deep = write("deep.fodt", b"<office:document>" + b"<a>" * 5000 + b"</a>" * 5000 + b"</office:document>")
    encrypted = os.path.join(work, "encrypted.pdf")
    run(["gs", "-q", "-dNOPAUSE", "-dBATCH", "-sDEVICE=pdfwrite", "-sOwnerPassword=owner",
         "-sUserPassword=user", f"-sOutputFile={encrypted}", pdf], timeout=120)
    plain = write("plain.fodt", styled_odt([paragraph("Lot 42", "Standard")]).encode())
    rows = [
        (work, "is a directory"),
        (os.path.join(work, "missing.odt"), "No such file or directory"),
        (write("damaged.odt", b"PK\x03\x04" + b"\x00" * 64), "damaged archive"),
        (write("half.pdf", open(pdf, "rb").read()[:2000]), "damaged PDF"),
        (write("bomb.fodt", bomb.encode()), None),  # inert: read, no bar code in it
        (zip_bomb, "content.xml unpacks to more than 64 MiB"),
        (deep, "nested more than 200 deep"),
        (encrypted, "encrypted PDF"),
        (write("notes.txt", b"just text\n"), "not an OpenDocument text"),
    ]
    failed = 0
    status, out, err = check(ean128, *[path for path, _ in rows], plain)
    for path, reason in rows:
        if reason is None:
            good = f"{path}: no text in the \"Code 128\" font" in out
        else:
            good = f"ean128: {path}: " in err and reason in err.split(f"ean128: {path}: ", 1)[1].split("\n")[0]
        failed += not good
        print(f"{'ok  ' if good else 'FAIL'} unreadable {os.path.basename(path)}: {reason}")
    if f"{plain}: no text in the \"Code 128\" font" not in out or status != 2:
        print(f"FAIL the good file after the bad ones, or the exit status {status} (want 2):\n{out}{err}")
        failed += 1
    # Clean alone: exit 0; JSON Lines say the same, and name a missing file.
    status, out, _ = check(ean128, plain, fmt="json")
    if status != 0 or json.loads(out.splitlines()[0]) != {"file": plain, "symbols": 0}:
        print(f"FAIL a file without bar codes is clean: exit {status}, {out}")
        failed += 1
    missing = os.path.join(work, "missing.odt")
    status, out, _ = check(ean128, missing, fmt="json")
    if status != 2 or json.loads(out) != {"file": missing, "error": "No such file or directory"}:
        print(f"FAIL json of a missing file: exit {status}, {out}")
        failed += 1
    # --output: the same lines, in the file.
    report = os.path.join(work, "report.txt")
    status, out, _ = check(ean128, "--output", report, plain)
    with open(report, encoding="utf-8") as written:
        if status != 0 or out or written.read() != f'{plain}: no text in the "Code 128" font\n':
            print(f"FAIL --output: exit {status}, standard output {out!r}")
            failed += 1
    return failed


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    ean128, font, outdir = argv[1:]
    os.makedirs(outdir, exist_ok=True)
    failed = 0
    try:
        table = cases(ean128)
        document = os.path.join(outdir, "faults.fodt")
        with open(document, "w", encoding="utf-8") as out:
            out.write(styled_odt([p for _, p, _ in table]))
        with tempfile.TemporaryDirectory(prefix="ean128-check-") as work:
            env = font_env(work, font)
            made = {"odt": convert(document, "odt", work, env),
                    "docx": convert(document, "docx", work, env, "MS Word 2007 XML"),
                    "pdf": convert(document, "pdf", work, env)}
            for key in ("odt", "docx", "pdf"):
                failed += compare_format(ean128, made[key], table, key)
            failed += compare_format(ean128, document, table, "odt")  # the flat source itself
            # JSON Lines: one object per symbol, the good one with its HRI.
            _, out, _ = check(ean128, made["pdf"], fmt="json")
            first = json.loads(out.splitlines()[0])
            if first.get("hri") != GOOD or first.get("problems") != [] or first.get("place") != "page 1":
                print(f"FAIL json: {first}")
                failed += 1
            # Clean documents exit 0; kerning's warning is in the JSON too.
            for what, warnings in [("good symbol", []), ("kerning", [KERNING])]:
                good_only = os.path.join(work, "clean.fodt")
                with open(good_only, "w", encoding="utf-8") as out:
                    out.write(styled_odt([next(p for w, p, _ in table if w == what)]))
                status, out, _ = check(ean128, good_only, fmt="json")
                got = json.loads(out.splitlines()[0])
                good = status == 0 and got.get("problems") == [] and got.get("warnings") == warnings
                failed += not good
                print(f"{'ok  ' if good else 'FAIL'} clean alone, {what}: exit {status}, {out.strip()}")
            failed += lint_modes(ean128, work, table)
            failed += split_over_pages(ean128, work, env, table)
            failed += bad_files(ean128, work, made["pdf"])
    except (Failure, subprocess.TimeoutExpired) as failure:
        print(f"FAIL: {failure}")
        return 1
    print(f"{failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
