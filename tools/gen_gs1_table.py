#!/usr/bin/python3
"""Generates the C++ tables of the gs1 library: every AI of GS1's Barcode
Syntax Dictionary with its components, linters, req= and ex= rules and
predefined-length flag, and the code lists some linters look values up in.

  gen_gs1_table.py --dictionary D --linters gs1/linters.h --countries ISO_3166-1.JSON
                   --code-lists DIR --output FILE.cpp

Every linter the dictionary names must be declared in gs1/linters.h; an
unknown one stops the build here rather than passing silently.
Standard library only.
"""

import argparse
import json
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from gen_ais import (ATTRIBUTE_RE, FLAG_CHARS, UNTITLED, DictionaryError,  # noqa: E402
                     expand_ais, parse_component)

LINTER_DECL_RE = re.compile(r"^LintResult\s+([a-z0-9]+)\s*\(\s*std::string_view", re.M)
REQ_ITEM_RE = re.compile(r"^\d{2,4}$|^\d+n+$")


def known_linters(header_text):
    names = LINTER_DECL_RE.findall(header_text)
    if not names:
        raise DictionaryError("no linter declared in the linters header")
    return names


def parse_rule_list(value, where, plus_groups):
    """'01+21,03+21' -> [['01','21'],['03','21']]; items are AIs or n-patterns."""
    alternatives = []
    for alternative in value.split(","):
        items = alternative.split("+") if plus_groups else [alternative]
        for item in items:
            if not REQ_ITEM_RE.match(item) or not 2 <= len(item) <= 4:
                raise DictionaryError(f"{where}: bad AI or pattern {item!r} in {value!r}")
        alternatives.append(items)
    return alternatives


def read_entries(text, linters):
    """One dict per AI, in dictionary order."""
    entries, seen = [], set()
    for number, raw in enumerate(text.splitlines(), start=1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        where = f"line {number}"
        layout, hash_, title = line.partition("#")
        title = title.strip() if hash_ else ""
        tokens = layout.split()
        ais = expand_ais(tokens[0], where)
        rest = tokens[1:]
        flags = ""
        if rest and set(rest[0]) <= FLAG_CHARS:
            flags, rest = rest[0], rest[1:]
        components = []
        while rest and rest[0][0] in "NXYZ[":
            components.append(parse_component(rest[0], where))
            rest = rest[1:]
        if not components:
            raise DictionaryError(f"{where}: no component")
        seen_optional = False
        for k, c in enumerate(components):
            if c.variable and k + 1 < len(components):
                raise DictionaryError(f"{where}: only the last component may vary in length")
            if seen_optional and not c.optional:
                raise DictionaryError(f"{where}: a mandatory component follows an optional one")
            seen_optional = seen_optional or c.optional
            for name in c.linters:
                if name not in linters:
                    raise DictionaryError(f"{where}: unknown linter {name!r}; "
                                          f"declare and write it in gs1/linters.h")
        requires, excludes = [], []
        for token in rest:
            if not ATTRIBUTE_RE.match(token):
                raise DictionaryError(f"{where}: bad attribute {token!r}")
            key, _, value = token.partition("=")
            if key == "req":
                requires.append(parse_rule_list(value, where, True))
            elif key == "ex":
                excludes += [items[0] for items in parse_rule_list(value, where, False)]
        predefined = "*" in flags
        if predefined and any(c.variable or c.optional for c in components):
            raise DictionaryError(f"{where}: a predefined-length AI of varying length")
        for ai in ais:
            if ai in seen:
                raise DictionaryError(f"{where}: AI {ai} listed twice")
            seen.add(ai)
            entries.append({
                "ai": ai, "title": title or UNTITLED.get(ai, ""), "predefined": predefined,
                "components": components, "requires": requires, "excludes": excludes,
            })
    if not entries:
        raise DictionaryError("no AI in the dictionary")
    return entries


def cxx_string(text):
    out = []
    for ch in text:
        code = ord(ch)
        if ch in '"\\':
            out.append("\\" + ch)
        elif 32 <= code < 127:
            out.append(ch)
        else:
            # 8-bit text, as every text of the program: Latin-1, octal escapes.
            try:
                data = ch.encode("latin-1")
            except UnicodeEncodeError:
                raise DictionaryError(f"{text!r}: {ch!r} has no Latin-1 code") from None
            out.append("".join(f"\\{b:03o}" for b in data))
    return '"' + "".join(out) + '"'


def slot(ai):
    """The AI's place in the C++ index: 100 + 1000 + 10000 slots (gs1/ai_slot.h)."""
    return {2: 0, 3: 100, 4: 1100}[len(ai)] + int(ai)


def pattern(item):
    """'310n' -> {"310n", 4200, 4209}: the slots of every AI it matches."""
    return f'{{{cxx_string(item)}, {slot(item.replace("n", "0"))}, {slot(item.replace("n", "9"))}}}'


class Pool:
    """Arrays of equal content are written once."""

    def __init__(self, prefix, element_type):
        self.prefix, self.element_type, self.names, self.lines = prefix, element_type, {}, []

    def name(self, items):
        if not items:
            return "{}"
        key = tuple(items)
        if key not in self.names:
            name = f"{self.prefix}{len(self.names)}"
            self.names[key] = name
            self.lines.append(f"constexpr {self.element_type} {name}[] = {{{', '.join(items)}}};")
        return self.names[key]


def render(entries, lists):
    lint_pool = Pool("kLint", "Lint")
    comp_pool = Pool("kComp", "Component")
    ai_pool = Pool("kAis", "AiPattern")
    req_pool = Pool("kReq", "Alternative")
    reqs_pool = Pool("kRequires", "Requirement")
    rows = []
    for e in entries:
        comps = []
        for c in e["components"]:
            lints = lint_pool.name([f'{{"{n}", &lint::{n}}}' for n in c.linters])
            low = 1 if c.variable else c.length
            comps.append(f"{{Charset::{c.kind}, {low}, {c.length}, {str(c.optional).lower()}, {lints}}}")
        requirements = []
        for alternatives in e["requires"]:
            alts = [f"{{{ai_pool.name([pattern(i) for i in items])}}}" for items in alternatives]
            requirements.append(f"{{{req_pool.name(alts)}}}")
        low = sum(c.length if not c.variable else 1 for c in e["components"] if not c.optional)
        high = sum(c.length for c in e["components"])
        rows.append(f'    {{"{e["ai"]}", {cxx_string(e["title"])}, {str(e["predefined"]).lower()}, '
                    f'{comp_pool.name(comps)}, {reqs_pool.name(requirements)}, '
                    f'{ai_pool.name([pattern(x) for x in e["excludes"]])}, {low}, {high}}},')
    out = [
        "// Generated by tools/gen_gs1_table.py from data/gs1-syntax-dictionary.txt,",
        "// Debian's iso-codes and data/gs1-code-lists; do not edit.",
        '#include <array>',
        '#include <cstdint>',
        "",
        '#include "gs1/ai_slot.h"',
        '#include "gs1/ai_table.h"',
        '#include "gs1/code_lists.h"',
        '#include "gs1/linters.h"',
        "",
        "namespace gs1 {",
        "namespace {",
        *lint_pool.lines, *comp_pool.lines, *ai_pool.lines, *req_pool.lines, *reqs_pool.lines,
        "",
        "constexpr AiInfo kTable[] = {",
        *rows,
        "};",
        "",
    ]
    for name, codes in lists.items():
        width = max(len(c) for c in codes)
        # Three octal digits: a digit after the padding stays a digit.
        body = "".join(c + "\\000" * (width - len(c)) for c in codes)
        out.append(f'constexpr char k{name}[] = "{body}";')
        out.append(f"constexpr std::size_t k{name}Width = {width};")
    out += [
        "",
        "// Slot -> entry, built by the compiler.",
        "constexpr auto kIndex = [] {",
        "  std::array<std::int16_t, kAiSlots> index{};",
        "  index.fill(-1);",
        "  for (std::size_t k = 0; k < std::size(kTable); ++k) index[aiSlot(kTable[k].ai)] = static_cast<std::int16_t>(k);",
        "  return index;",
        "}();",
        "",
        "}  // namespace",
        "",
        "std::span<const AiInfo> aiTable() { return kTable; }",
        "",
        "const AiInfo* aiAtSlot(int slot) {",
        "  if (slot < 0 || kIndex[static_cast<std::size_t>(slot)] < 0) return nullptr;",
        "  return &kTable[kIndex[static_cast<std::size_t>(slot)]];",
        "}",
        "",
        "const AiInfo* findAi(std::string_view ai) { return aiAtSlot(aiSlot(ai)); }",
        "",
    ]
    for name in lists:
        out.append(f"CodeList {name[0].lower()}{name[1:]}Codes() {{ return {{{{k{name}, sizeof k{name} - 1}}, k{name}Width}}; }}")
    out += ["", "}  // namespace gs1", ""]
    return "\n".join(out)


def read_list(path):
    codes = [line.strip() for line in path.read_text(encoding="ascii").splitlines()]
    return sorted(c for c in codes if c and not c.startswith("#"))


def read_countries(path):
    countries = json.loads(path.read_text(encoding="utf-8"))["3166-1"]
    return sorted(c["numeric"] for c in countries), sorted(c["alpha_2"] for c in countries)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dictionary", type=Path, required=True)
    parser.add_argument("--linters", type=Path, required=True)
    parser.add_argument("--countries", type=Path, required=True)
    parser.add_argument("--code-lists", type=Path, required=True)
    parser.add_argument("--output", type=Path, required=True)
    args = parser.parse_args(argv)
    try:
        linters = known_linters(args.linters.read_text(encoding="utf-8"))
        entries = read_entries(args.dictionary.read_text(encoding="utf-8"), linters)
        numeric, alpha2 = read_countries(args.countries)
        lists = {
            "CountryNumeric": numeric,
            "CountryAlpha2": alpha2,
            "Currency": read_list(args.code_lists / "iso4217-num3.txt"),
            "PackageType": read_list(args.code_lists / "packagetype.txt"),
        }
        text = render(entries, lists)
    except (DictionaryError, OSError, UnicodeDecodeError, ValueError, KeyError) as e:
        print(f"gen_gs1_table.py: {e}", file=sys.stderr)
        return 2
    # Unchanged output keeps its time stamp: nothing recompiles.
    if not args.output.exists() or args.output.read_text(encoding="ascii") != text:
        args.output.write_text(text, encoding="ascii")
    return 0


if __name__ == "__main__":
    sys.exit(main())
