#!/usr/bin/env python3
"""Measures how much the card texts repeat one another.

For each folder given (default: data/basic and data/BCards) it prints the
share of 6-word phrases that also occur in another file of the same folder,
and counts a few stock turns of phrase. Usage:
    tools/texts/repeats.py [folder ...]
"""
import pathlib
import re
import sys
from collections import defaultdict

N = 6
TURNS = {
    "a year, a 52-day period or a day": r"a year, a 52-day period,? or a (single )?day",
    "opens 'The X of Y is the card of'": r"\A[^\n]*\n\s*The \w+ of \w+ is the card of",
    "third paragraph opens 'The caution/challenge/shadow/test/temptation'":
        None,
    "a good / fine / strong time": r"\ba (good|fine|strong) time\b",
    "'tends to'": r"\btends to\b",
    "'born under this card'": r"\bborn under this card\b",
    "last paragraph turns on 'tends to'": None,
    "Kings 'command'": r"\bcommands?\b",
}
THIRD = re.compile(r"^The (\w+ )?(caution|challenge|shadow|test|temptation)\b")


def words(text):
    return re.findall(r"[a-z0-9']+(?:-[a-z0-9']+)*", text.lower())


def paragraphs(text):
    return [p.strip() for p in re.split(r"\n\s*\n", text.strip()) if p.strip()]


def measure(folder):
    files = sorted(pathlib.Path(folder).glob("*.txt"))
    texts = {f.name: f.read_text(encoding="utf-8") for f in files}
    owners = defaultdict(set)
    grams = {}
    for name, text in texts.items():
        w = words(text)
        grams[name] = [tuple(w[i:i + N]) for i in range(len(w) - N + 1)]
        for g in grams[name]:
            owners[g].add(name)
    total = sum(len(g) for g in grams.values())
    shared = sum(1 for name, gs in grams.items() for g in gs if len(owners[g]) > 1)
    print(f"{folder}: {len(files)} files, {total} six-word phrases, "
          f"{100.0 * shared / max(total, 1):.1f} % recur in another file")
    lengths = [len(words("\n".join(paragraphs(t)[1:]))) for t in texts.values()]
    print(f"  body words per file: {min(lengths)}..{max(lengths)}")
    for label, pattern in TURNS.items():
        if label.startswith("third"):
            n = sum(1 for t in texts.values()
                    if len(paragraphs(t)) > 3 and THIRD.match(paragraphs(t)[3]))
            print(f"  {label}: {n} files")
        elif label.startswith("last"):
            n = sum(1 for t in texts.values() if "tends to" in paragraphs(t)[-1])
            print(f"  {label}: {n} files")
        else:
            rx = re.compile(pattern)
            n = sum(len(rx.findall(t)) for t in texts.values())
            f = sum(1 for t in texts.values() if rx.search(t))
            print(f"  {label}: {n} times in {f} files")


if __name__ == "__main__":
    for folder in sys.argv[1:] or ["data/basic", "data/BCards"]:
        measure(folder)
