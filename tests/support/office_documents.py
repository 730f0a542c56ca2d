"""Flat ODT documents set in the bar-code font, and their conversion by
headless LibreOffice under a private fontconfig, for the scripts that check
or time what a word processor makes of the symbols.

A script imports it after putting this folder on sys.path, relative to its
own path, so it works from a clean clone and from any build tree.
"""

import os
import shutil
import subprocess
from xml.sax.saxutils import escape

CONVERT_SECONDS = 150  # LibreOffice's first start in a fresh profile is slow


class Failure(Exception):
    """What a script reports as its one-line failure."""


def run(args, env=None, timeout=60, ok=(0,)):
    """Runs a tool, its output captured; an exit status not in `ok` fails
    with the tool's own words, which say more than a status does."""
    done = subprocess.run(args, env=env, timeout=timeout, capture_output=True)
    if done.returncode not in ok:
        raise Failure(f"{' '.join(args)} exited {done.returncode}:\n"
                      f"{done.stdout.decode(errors='replace')}{done.stderr.decode(errors='replace')}")
    return done


def need_tools(*names):
    """A missing tool named up front, rather than as a failed command later."""
    missing = [n for n in names if shutil.which(n) is None]
    if missing:
        raise Failure(f"missing {', '.join(missing)}: run scripts/install-deps")


def private_fontconfig(work, fonts):
    """An environment whose fontconfig sees the system's fonts plus `fonts`
    (paths), caching in `work`, and whose home is in `work`, so that nothing
    outside it is read or written; no display, so LibreOffice stays headless."""
    folder = os.path.join(work, "fonts")
    os.makedirs(folder)
    for font in fonts:
        shutil.copy(font, folder)
    conf = os.path.join(work, "fonts.conf")
    with open(conf, "w", encoding="utf-8") as out:
        out.write(f"""<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>{escape(os.path.join(work, "fc-cache"))}</cachedir>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>{escape(folder)}</dir>
</fontconfig>
""")
    home = os.path.join(work, "home")
    os.makedirs(home)
    env = dict(os.environ, FONTCONFIG_FILE=conf, HOME=home,
               XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_CONFIG_HOME=os.path.join(home, ".config"))
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    return env


def convert(document, target, work, env, filter_name=None, timeout=CONVERT_SECONDS):
    """LibreOffice's conversion of `document` to `target` beside it, with a
    throw-away profile in `work` so that no other LibreOffice interferes.
    An old output is removed first: only a new one proves the conversion."""
    profile = "file://" + os.path.join(work, "lo-profile")
    out = os.path.splitext(document)[0] + "." + target
    if os.path.exists(out):
        os.remove(out)
    run(["libreoffice", f"-env:UserInstallation={profile}", "--headless", "--norestore", "--nologo",
         "--nodefault", "--nolockcheck", "--convert-to", target + (f":{filter_name}" if filter_name else ""),
         "--outdir", os.path.dirname(document), document], env, timeout)
    if not os.path.exists(out):
        raise Failure(f"LibreOffice wrote no {out}")
    return out


def odf(text):
    """Text for an ODF paragraph. Spaces as <text:s/>: ODF collapses runs of
    spaces and drops leading ones, and a space is a symbol character."""
    return "".join("<text:s/>" if c == " " else escape(c) for c in text)


def page_styles(width_mm, height_mm, side_mm, end_mm):
    """The one page layout of a document, for what must fit on a line or a
    page; `end_mm` is the top and bottom margin."""
    return f"""
 <office:automatic-styles>
  <style:page-layout style:name="Page">
   <style:page-layout-properties fo:page-width="{width_mm}mm" fo:page-height="{height_mm}mm"
    fo:margin-left="{side_mm}mm" fo:margin-right="{side_mm}mm"
    fo:margin-top="{end_mm}mm" fo:margin-bottom="{end_mm}mm"/>
  </style:page-layout>
 </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Standard" style:page-layout-name="Page"/>
 </office:master-styles>"""


def flat_odt(families, styles, body, page=""):
    """A flat (one-file) ODF text document: LibreOffice opens it as it is, and
    it is plain to write. `families` are the fonts its styles name."""
    faces = "\n".join(f'  <style:font-face style:name="{family}" svg:font-family="&apos;{family}&apos;" '
                      'style:font-pitch="variable"/>' for family in families)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text"
 xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0">
 <office:font-face-decls>
{faces}
 </office:font-face-decls>
 <office:styles>
{styles}
 </office:styles>{page}
 <office:body>
  <office:text>
{body}
  </office:text>
 </office:body>
</office:document>
"""
