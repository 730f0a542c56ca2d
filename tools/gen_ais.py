#!/usr/bin/python3
"""Generates data/ais.txt, the program's AI catalogue, from GS1's Barcode
Syntax Dictionary (data/gs1-syntax-dictionary.txt).

One line per AI (ranges expanded), six TAB-separated fields: AI, description,
length, fixed, check digit, alphanumeric. 8-bit Latin-1 text with CR LF line
ends and a ";" comment header carrying GS1's attribution.

  gen_ais.py            rewrite data/ais.txt
  gen_ais.py --check    exit 1 when data/ais.txt is not what the dictionary gives
"""

import argparse
import hashlib
import re
import sys
from dataclasses import dataclass
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
DEFAULT_DICTIONARY = REPO / "data" / "gs1-syntax-dictionary.txt"
DEFAULT_OUTPUT = REPO / "data" / "ais.txt"
LICENCE_FILE_NAME = "LICENSE-gs1-syntax-dictionary.txt"
SOURCE_URL = "https://github.com/gs1/gs1-syntax-dictionary"

# The dictionary gives no title for these; ours, after GS1's descriptions.
UNTITLED = {
    "8110": "COUPON CODE (North America)",
    "8112": "PAPERLESS COUPON CODE (North America)",
}

FLAG_CHARS = set("*!?\"$%&'()+,-./:;<=>@[\\]^_`{|}~")
AI_RE = re.compile(r"^(\d{2,4})(?:-(\d{2,4}))?$")
COMPONENT_RE = re.compile(r"^(\[)?([NXYZ])(\.\.)?([1-9][0-9]*)(\])?((?:,[A-Za-z0-9]+)*)$")
ATTRIBUTE_RE = re.compile(r"^[a-z]+(=\S*)?$")
MAX_FIELD = 32765


class DictionaryError(Exception):
    pass


@dataclass(frozen=True)
class Component:
    kind: str        # N, X, Y or Z
    length: int      # exact, or maximum when variable
    variable: bool
    optional: bool
    linters: tuple


@dataclass(frozen=True)
class Entry:
    ai: str
    desc: str
    length: int
    fixed: bool
    check: bool
    alnum: bool

    def line(self):
        flag = lambda b: "1" if b else "0"
        return "\t".join([self.ai, self.desc, str(self.length),
                          flag(self.fixed), flag(self.check), flag(self.alnum)])


def parse_component(token, where):
    m = COMPONENT_RE.match(token)
    if not m or bool(m.group(1)) != bool(m.group(5)):
        raise DictionaryError(f"{where}: bad component {token!r}")
    linters = tuple(x for x in m.group(6).split(",") if x)
    return Component(m.group(2), int(m.group(4)), bool(m.group(3)), bool(m.group(1)), linters)


def expand_ais(token, where):
    m = AI_RE.match(token)
    if not m:
        raise DictionaryError(f"{where}: bad AI {token!r}")
    first, last = m.group(1), m.group(2) or m.group(1)
    if len(first) != len(last) or int(first) > int(last):
        raise DictionaryError(f"{where}: bad AI range {token!r}")
    return [str(n).zfill(len(first)) for n in range(int(first), int(last) + 1)]


def has_decimals(ai):
    # The measures 31nn..36nn and the amounts 39nn: the last digit is the
    # number of decimal places.
    return len(ai) == 4 and (ai[:2] in {"31", "32", "33", "34", "35", "36", "39"})


def entries_of_line(line, where):
    layout, hash_, title = line.partition("#")
    title = title.strip() if hash_ else ""
    tokens = layout.split()
    ais = expand_ais(tokens[0], where)
    rest = tokens[1:]
    if rest and set(rest[0]) <= FLAG_CHARS:
        rest = rest[1:]
    components = []
    while rest and (rest[0][0] in "NXYZ["):
        components.append(parse_component(rest[0], where))
        rest = rest[1:]
    if not components:
        raise DictionaryError(f"{where}: no component")
    for token in rest:
        if not ATTRIBUTE_RE.match(token):
            raise DictionaryError(f"{where}: bad attribute {token!r}")

    length = sum(c.length for c in components)
    fixed = all(not c.optional and not c.variable for c in components)
    alnum = any(c.kind in "XYZ" for c in components)
    last = components[-1]
    # Only a check digit that ends a fixed value is the program's to append;
    # one inside the value (8006, 253, 8003...) is typed with the rest.
    check = fixed and last.kind == "N" and "csum" in last.linters
    if check:
        length -= 1

    result = []
    for ai in ais:
        desc = title or UNTITLED.get(ai)
        if not desc:
            raise DictionaryError(f"{where}: AI {ai} has no title and none of ours")
        if has_decimals(ai):
            desc += f" ({ai[-1]} dec.)"
        result.append(Entry(ai, desc, length, fixed, check, alnum))
    return result


def read_dictionary(text):
    """Entries in dictionary order, and the header's copyright lines."""
    entries, attribution, seen = [], [], set()
    for number, raw in enumerate(text.splitlines(), start=1):
        line = raw.strip()
        if line.startswith("#"):
            body = line[1:].strip()
            if body.startswith("Copyright") and body not in attribution:
                attribution.append(body)
            continue
        if not line:
            continue
        for entry in entries_of_line(line, f"line {number}"):
            if entry.ai in seen:
                raise DictionaryError(f"line {number}: AI {entry.ai} listed twice")
            seen.add(entry.ai)
            entries.append(entry)
    if not entries:
        raise DictionaryError("no AI in the dictionary")
    return entries, attribution


def encode_latin1(text, where):
    try:
        return text.encode("latin-1")
    except UnicodeEncodeError as e:
        raise DictionaryError(f"{where}: {text[e.start]!r} (U+{ord(text[e.start]):04X}) "
                              f"has no Latin-1 code in {text!r}") from None


def render(dictionary_bytes):
    text = dictionary_bytes.decode("utf-8")
    entries, attribution = read_dictionary(text)
    digest = hashlib.sha256(dictionary_bytes).hexdigest()
    header = [
        "ais.txt: the GS1 Application Identifiers offered by Code EAN128's field dialog.",
        "Generated by tools/gen_ais.py from data/gs1-syntax-dictionary.txt; do not edit by hand.",
        f"Derived from the GS1 Barcode Syntax Dictionary, {SOURCE_URL}",
        f"(dictionary sha256 {digest}).",
        *attribution,
        "Licensed under the Apache License, Version 2.0: see",
        f"{LICENCE_FILE_NAME}, shipped beside this file.",
        "Changes: one line per AI, ranges expanded; decimal places added to the titles",
        "of the 31nn-36nn and 39nn AIs; lengths and flags derived from the components.",
        "",
        "Fields, TAB-separated: AI, description, length, fixed, check digit, alphanumeric",
        "(1 or 0). A check digit that ends a fixed value is computed by the program and",
        "not counted in the length. " + f"{len(entries)} AIs.",
    ]
    out = bytearray()
    for line in header:
        out += b";" + (b" " if line else b"") + encode_latin1(line, "header") + b"\r\n"
    for entry in entries:
        for field in (entry.ai, entry.desc):
            if not field or len(field) > MAX_FIELD or any(c in field for c in "\t\r\n"):
                raise DictionaryError(f"AI {entry.ai}: field {field!r} does not fit the format")
        out += encode_latin1(entry.line(), f"AI {entry.ai}") + b"\r\n"
    return bytes(out), entries


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dictionary", type=Path, default=DEFAULT_DICTIONARY)
    parser.add_argument("--output", type=Path, default=DEFAULT_OUTPUT)
    parser.add_argument("--check", action="store_true",
                        help="compare with --output instead of writing it")
    args = parser.parse_args(argv)
    try:
        data, entries = render(args.dictionary.read_bytes())
    except (DictionaryError, UnicodeDecodeError, OSError) as e:
        print(f"gen_ais.py: {args.dictionary}: {e}", file=sys.stderr)
        return 2
    if args.check:
        try:
            current = args.output.read_bytes()
        except OSError as e:
            print(f"gen_ais.py: {e}", file=sys.stderr)
            return 1
        if current != data:
            print(f"gen_ais.py: {args.output} is out of date; run tools/gen_ais.py", file=sys.stderr)
            return 1
        return 0
    args.output.write_bytes(data)
    print(f"gen_ais.py: wrote {len(entries)} AIs to {args.output}", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
