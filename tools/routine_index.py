#!/usr/bin/env python3
"""Writes or checks docs/ROUTINES.md, the index of the upper-case routines.

Upper-case function names (PYSTCLK, CVFT3, E50DEF) are the routines of the
system's description; snake_case names are helpers (docs/ARCHITECTURE.md,
"Names").  The index gives each routine the file that defines it, the
header that declares it (when one does) and one line: the first sentence
of the comment above its declaration (or above its definition), or the
comment behind it on the same line.

    tools/routine_index.py           rewrites docs/ROUTINES.md
    tools/routine_index.py --check   exits 1 (naming what differs) when the
                                     file is not what the sources give

Needs only python3; reads src/ as text.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "src")
OUT = os.path.join(ROOT, "docs", "ROUTINES.md")

# A routine's name: upper case, digits and underscores, two characters or
# more, beginning with a letter.
NAME = r"[A-Z][A-Z0-9_]*[A-Z0-9]"
# Declarations and definitions stand at the left margin (namespace bodies
# are not indented): a return type, then the name and "(".
DECL = re.compile(r"^(?:(?:inline|static|constexpr|extern|TOLVE_EXPORT|const)\s+)*"
                  r"(?!return\b)[A-Za-z_][\w:<>,]*(?:\s*[*&])*\s+[*&]*(" + NAME + r")\s*\(")


def sources():
    for top, dirs, files in os.walk(SRC):
        dirs.sort()
        for f in sorted(files):
            if f.endswith((".h", ".cpp")):
                yield os.path.relpath(os.path.join(top, f), ROOT).replace(os.sep, "/")


def first_sentence(lines, i):
    """The comment behind line i, else the first sentence of the comment
    block right above it (above the group of declarations it stands in)."""
    behind = re.search(r"\)\s*(?:const\s*)?[;{]?\s*//+\s*(.*)$", lines[i])
    text = behind.group(1).strip() if behind else ""
    if not text:
        block = []
        j = i - 1
        # a routine declared in a group under one comment shares that comment
        while j >= 0 and lines[j].strip() and not re.match(r"^\s*//", lines[j]) and \
                not lines[j].rstrip().endswith(("}", "{")) and not lines[j].startswith("#"):
            j -= 1
        while j >= 0 and re.match(r"^\s*//", lines[j]):
            block.insert(0, re.sub(r"^\s*//+\s?", "", lines[j]).strip())
            j -= 1
        text = " ".join(s for s in block if s)
    text = re.sub(r"\s+", " ", text)
    m = re.match(r"(.+?\.)(\s+[A-Z(]|$)", text)
    if m:
        text = m.group(1)
    if len(text) > 160:
        text = text[:157].rstrip() + "..."
    return text.replace("|", "\\|")


def is_definition(lines, i):
    """Whether the declaration starting at line i opens a body ({ before ;)."""
    text = ""
    for line in lines[i:i + 20]:
        text += re.sub(r"//.*$", "", line)
        brace, semi = text.find("{"), text.find(";")
        if brace >= 0 or semi >= 0:
            return brace >= 0 and (semi < 0 or brace < semi)
    return False


def scan():
    routines = {}
    for path in sources():
        with open(os.path.join(ROOT, path), encoding="utf-8") as f:
            lines = f.read().split("\n")
        header = path.endswith(".h")
        for i, line in enumerate(lines):
            m = DECL.match(line)
            if not m or line.startswith("#"):
                continue
            name = m.group(1)
            r = routines.setdefault(name, {"decl": "", "defn": "", "line": ""})
            defines = is_definition(lines, i)
            if header and not r["decl"]:
                r["decl"] = path
            if defines and not r["defn"]:
                r["defn"] = path
            text = first_sentence(lines, i)
            # the header's comment first, else the definition's
            if text and (not r["line"] or (header and not r.get("from_header"))):
                r["line"] = text
                r["from_header"] = header
    return routines


def render(routines):
    out = [
        "# Routines",
        "",
        "The upper-case routines of the engine (the routine names of the",
        "system's description), in alphabetical order: where each is defined,",
        "the header that declares it, and what it does. Written by",
        "`tools/routine_index.py` from the sources; CI fails when it is stale",
        "(run the script after adding, renaming or moving a routine, or after",
        "changing the first sentence of its comment). Helpers have snake_case",
        "names and are not listed (docs/ARCHITECTURE.md, \"Names\").",
        "",
        "| routine | defined in | declared in | what it does |",
        "|---|---|---|---|",
    ]
    for name in sorted(routines):
        r = routines[name]
        defn = r["defn"] or r["decl"]
        decl = r["decl"] if r["decl"] and r["decl"] != defn else ("-" if not r["decl"] else "")
        out.append("| `%s` | %s | %s | %s |" % (name, defn.replace("src/", ""), decl.replace("src/", ""),
                                                 r["line"]))
    out.append("")
    return "\n".join(out)


def main():
    text = render(scan())
    if len(sys.argv) > 1 and sys.argv[1] == "--check":
        try:
            with open(OUT, encoding="utf-8") as f:
                old = f.read()
        except OSError:
            old = ""
        if old != text:
            a, b = set(old.split("\n")), set(text.split("\n"))
            for l in sorted(b - a)[:10]:
                print("routine index: missing " + l)
            for l in sorted(a - b)[:10]:
                print("routine index: stale   " + l)
            print("routine index: docs/ROUTINES.md is stale; run tools/routine_index.py")
            return 1
        return 0
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
