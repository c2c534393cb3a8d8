#!/usr/bin/env python3
"""An independent word count, written from the word rule's text, for comparing with
`quorvane count`. Prints the same aligned table (UTF-8, every line ending in CR LF).

usage: oracle.py [--separate] [--count-before] [--case-sensitive] [--stop-words LIST]
                 [--ngram N] FILE...
"""
import argparse
import collections
import re
import string
import sys

import icu  # Debian package python3-icu

PUNCTUATION = set(string.punctuation)  # the 32 printable ASCII punctuation marks
assert len(PUNCTUATION) == 32

# Checked in this order: the UTF-32 little-endian mark starts like the UTF-16 one.
MARKS = [
    (b"\xff\xfe\x00\x00", "utf-32-le"),
    (b"\x00\x00\xfe\xff", "utf-32-be"),
    (b"\xef\xbb\xbf", "utf-8"),
    (b"\xff\xfe", "utf-16-le"),
    (b"\xfe\xff", "utf-16-be"),
]


def windows_1252(data):
    # Python leaves five bytes undefined; Windows maps them to the C1 controls.
    out = []
    for b in data:
        try:
            out.append(bytes([b]).decode("cp1252"))
        except UnicodeDecodeError:
            out.append(chr(b))
    return "".join(out)


def decode(data):
    for mark, codec in MARKS:
        if data.startswith(mark):
            return data[len(mark):].decode(codec, errors="replace")
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return windows_1252(data)


def lower(word):
    # The simple one-to-one mapping of each code point. Python's lower() is the full,
    # context-sensitive one; for single characters the two differ only at U+0130.
    return "".join("i" if c == "\u0130" else c.lower() for c in word)


def lines(text):
    return re.split(r"\r\n|\n|\r", text)


def words(text, ignore_case, n=1):
    """The words of each line, or the runs of n consecutive words of a line joined by
    one space."""
    for line in lines(text):
        found = []
        for piece in line.replace("\t", " ").split(" "):
            word = "".join(c for c in piece if c not in PUNCTUATION)
            if ignore_case:
                word = lower(word)
            if word:
                found.append(word)
        for first in range(len(found) - n + 1):
            yield " ".join(found[first:first + n])


def stop_words(path, ignore_case):
    """The words of a stop-word list: "#" starts a comment that runs to the line's end."""
    with open(path, "rb") as f:
        text = decode(f.read())
    return set(words("\n".join(line.split("#")[0] for line in lines(text)), ignore_case))


def utf16_length(text):
    return len(text.encode("utf-16-le", errors="surrogatepass")) // 2


# Unicode collation, root order, letter case ignored and accents kept; then the bytes.
COLLATOR = icu.Collator.createInstance(icu.Locale.getRoot())
COLLATOR.setStrength(icu.Collator.SECONDARY)
COLLATOR.setAttribute(icu.UCollAttribute.NORMALIZATION_MODE, icu.UCollAttributeValue.ON)


def order(item):
    word, count = item
    return count, COLLATOR.getSortKey(word), word.encode("utf-8", "surrogateescape")


def table(groups, separate, count_before):
    captions = ["Count", "Results"] if count_before else ["Results", "Count"]
    if separate:
        captions.insert(0, "Filename")
    total = sum(sum(counts.values()) for _, counts in groups)
    captions[0] = "Results (Total Word Count: %d)" % total
    rows = []
    for label, counts in groups:
        for word, count in sorted(counts.items(), key=order):
            cells = [str(count), word] if count_before else [word, str(count)]
            rows.append([label] + cells if separate else cells)
    widths = [max(utf16_length(cell) for cell in column) for column in zip(captions, *rows)]
    lines = []
    for cells in [captions] + rows:
        lines.append("".join(c + " " * (w - utf16_length(c)) + "\t" for c, w in zip(cells, widths)) + "\r\n")
    return "".join(lines)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--separate", action="store_true")
    parser.add_argument("--count-before", action="store_true")
    parser.add_argument("--case-sensitive", action="store_true")
    parser.add_argument("--stop-words")
    parser.add_argument("--ngram", type=int, default=1)
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    ignore_case = not args.case_sensitive
    stop = stop_words(args.stop_words, ignore_case) if args.stop_words else set()

    groups = []
    for path in args.files:
        with open(path, "rb") as f:
            counted = words(decode(f.read()), ignore_case, args.ngram)
            # A sequence that holds a stop word is left out.
            counts = collections.Counter(s for s in counted if not stop.intersection(s.split(" ")))
        if args.separate or not groups:
            groups.append((path, counts))
        else:
            groups[0][1].update(counts)
    sys.stdout.buffer.write(table(groups, args.separate, args.count_before).encode("utf-8", "surrogateescape"))


if __name__ == "__main__":
    main()
