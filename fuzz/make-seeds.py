#!/usr/bin/env python3
"""Writes a small starting corpus for intake_fuzz into the folder given as argument.

Each seed is a file's bytes followed by four steering bytes (chunk sizes, piece size,
forced encoding), which the target takes from the end of its input.
"""
import os
import sys

TEXT = "Straße STRASSE\tdon't e-mail\r\nМосква МОСКВА\rΟΔΟΣ 東京 😀\n  x+y 3.14 <p>Hi</p> &amp;\r\n"


def seeds():
    yield "empty", b""
    yield "utf8", TEXT.encode("utf-8")
    yield "utf8-mark", b"\xef\xbb\xbf" + TEXT.encode("utf-8")
    yield "utf16le", b"\xff\xfe" + TEXT.encode("utf-16-le")
    yield "utf16be", b"\xfe\xff" + TEXT.encode("utf-16-be")
    yield "utf32le", b"\xff\xfe\x00\x00" + TEXT.encode("utf-32-le")
    yield "utf32be", b"\x00\x00\xfe\xff" + TEXT.encode("utf-32-be")
    yield "cp1252", "Café “naïve” €5 — Straße\r\n".encode("cp1252")
    yield "utf16-odd", b"\xff\xfe" + "ab cd".encode("utf-16-le") + b"\x00"
    yield "utf16-lone-surrogates", b"\xff\xfe\x00\xd8a\x00\x00\xdc \x00\x3d\xd8"
    yield "utf8-broken", b"\xef\xbb\xbfok \xe0\x80 \xed\xa0\x80 \xf4\x90\x80\x80 \xf0\x9f\x98"
    yield "nul", b"abc\x00def ghi\x00\x00 jkl\n"


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for steering, (name, data) in enumerate(seeds()):
        with open(os.path.join(out, name), "wb") as f:
            f.write(data + (steering * 0x01030507).to_bytes(4, "little"))


if __name__ == "__main__":
    main()
