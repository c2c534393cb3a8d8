#!/usr/bin/env python3
"""Writes the input files of check-count.sh into a folder.

usage: make-texts.py FOLDER

  ascii-big.txt, ascii-1..3.txt   seeded random ASCII text (LF line ends), the large one
                                  past the size at which the counter cuts a file into pieces
  multi-<enc>-<eol>.txt           one multilingual text in every Unicode encoding
  latin-<enc>-<eol>.txt           a Latin-script text, also in Windows-1252
  multi-big-<enc>.txt             the multilingual text repeated past the piece size
"""
import os
import random
import sys

MULTILINGUAL = [
    "Straße STRASSE strasse Strasse straße",
    "Москва МОСКВА москва Moskau — Петербург, ПЕТЕРБУРГ!",
    "ΟΔΟΣ οδός Οδός ΣΟΦΙΑ σοφία Σοφία",
    "東京 東京都 日本語\t日本語 中文，中文。",
    "😀 😀😀 👍🏽 👍🏽! 🇩🇪 (😀)",
    "Café café CAFÉ naïve NAÏVE Ångström ÅNGSTRÖM œuvre ŒUVRE",
    "don't DON'T e-mail email x+y 3.14 1,000 <p>Hello</p> &amp;",
    "   leading and trailing   ",
    "\t\ttabs\tbetween\twords\t",
    "",
    "no\u00a0break space “quoted” ‘single’ … — –",
    "İstanbul ISTANBUL istanbul",
    "ǅungla ǄUNGLA ǆungla ﬁsh FISH fish",
    "\u2126hm \u03a9hm \u03c9hm \u212aelvin Kelvin kelvin",
    "- ... --- !!! ()",
]

LATIN = [
    "Straße STRASSE strasse Strasse straße",
    "Café café CAFÉ naïve NAÏVE Ångström ÅNGSTRÖM œuvre ŒUVRE Šárka ŠÁRKA Ÿves ÿves",
    "don't DON'T e-mail email x+y 3.14 1,000 <p>Hello</p> &amp;",
    "   leading and trailing   ",
    "\t\ttabs\tbetween\twords\t",
    "",
    "no\u00a0break space “quoted” ‘single’ … — – €uro 50€",
    "- ... --- !!! ()",
]

MARKED = {
    "utf8": ("utf-8", b""),
    "utf8mark": ("utf-8", b"\xef\xbb\xbf"),
    "utf16le": ("utf-16-le", b"\xff\xfe"),
    "utf16be": ("utf-16-be", b"\xfe\xff"),
    "utf32le": ("utf-32-le", b"\xff\xfe\x00\x00"),
    "utf32be": ("utf-32-be", b"\x00\x00\xfe\xff"),
}
LINE_ENDS = {"lf": "\n", "crlf": "\r\n", "cr": "\r"}


def encoded(text, encoding):
    if encoding == "cp1252":
        return text.encode("cp1252")
    codec, mark = MARKED[encoding]
    return mark + text.encode(codec)


def write(folder, name, data):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def ascii_text(rng, size):
    letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
    punctuation = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"
    vocabulary = []
    for _ in range(5000):
        word = "".join(rng.choice(letters) for _ in range(rng.randint(1, 9)))
        if rng.random() < 0.3:
            at = rng.randint(0, len(word))
            word = word[:at] + rng.choice(punctuation) + word[at:]
        vocabulary.append(word)
    vocabulary += list(punctuation) + ["...", "--", "'", "The", "the", "THE"]
    weights = [1.0 / (rank + 1) for rank in range(len(vocabulary))]
    rng.shuffle(weights)
    separators = [" "] * 20 + ["  ", "\t", " \t ", "\n", "\n", "\n\n", "\n   \n"]
    parts = []
    length = 0
    while length < size:
        for word in rng.choices(vocabulary, weights, k=1000):
            sep = rng.choice(separators)
            parts.append(word + sep)
            length += len(word) + len(sep)
    return ("".join(parts).rstrip(" \t\n") + "\n").encode("ascii")


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(20240601)
    write(folder, "ascii-big.txt", ascii_text(rng, 12 << 20))
    for k in range(1, 4):
        write(folder, "ascii-%d.txt" % k, ascii_text(rng, 20000 * k))

    for eol_name, eol in LINE_ENDS.items():
        multi = eol.join(MULTILINGUAL) + eol
        latin = eol.join(LATIN) + eol
        for encoding in MARKED:
            write(folder, "multi-%s-%s.txt" % (encoding, eol_name), encoded(multi, encoding))
            write(folder, "latin-%s-%s.txt" % (encoding, eol_name), encoded(latin, encoding))
        write(folder, "latin-cp1252-%s.txt" % eol_name, encoded(latin, "cp1252"))

    big = "\r\n".join(MULTILINGUAL * 16000) + "\r\n"
    for encoding in ("utf8mark", "utf16be"):
        write(folder, "multi-big-%s.txt" % encoding, encoded(big, encoding))


if __name__ == "__main__":
    main()
