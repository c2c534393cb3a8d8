#!/usr/bin/env python3
"""Reads an exported results file back with Python's own readers, for the round-trip
tests, and writes what it read to OUT in a form that keeps every byte and type:

    bom | nobom            (first line: whether the file began with a UTF-8 byte-order mark)
    CELL CELL ...          (one line per record, the header first where the format has one)

where a CELL is `s` and the hexadecimal UTF-8 bytes of a text, or `n` and a number as
Python writes it. Any file the reader refuses ends the script with status 1.

usage: read-export.py csv|tsv|json|sheet-csv FILE OUT
  csv        RFC 4180 text, read by the csv module
  tsv        tab-separated lines; \\t \\n \\r \\\\ inside a cell, no other escape
  json       an array of objects, all with the same keys in the same order, read by the
             json module; the keys are the header
  sheet-csv  a workbook converted by LibreOffice to CSV with every text quoted, so a
             cell left unquoted is a number
"""
import csv
import io
import json
import re
import sys

BOM = b"\xef\xbb\xbf"


def text_cell(value):
    return "s" + value.encode("utf-8").hex()


def number_cell(value):
    return "n" + repr(value)


def read_csv(text):
    return [[text_cell(c) for c in record] for record in csv.reader(io.StringIO(text, newline=""), strict=True)]


def read_tsv(text):
    if not text.endswith("\n"):
        raise ValueError("the last line has no line end")
    escapes = {"t": "\t", "n": "\n", "r": "\r", "\\": "\\"}

    def unescape(cell):
        if "\\" in re.sub(r"\\[tnr\\]", "", cell):
            raise ValueError("unknown escape in " + repr(cell))
        return re.sub(r"\\([tnr\\])", lambda m: escapes[m.group(1)], cell)

    return [[text_cell(unescape(c)) for c in line.split("\t")] for line in text[:-1].split("\n")]


def read_json(text):
    rows = json.loads(text)
    if not isinstance(rows, list):
        raise ValueError("not an array")
    if not rows:
        return []
    keys = list(rows[0].keys())
    records = [[text_cell(k) for k in keys]]
    for row in rows:
        if list(row.keys()) != keys:
            raise ValueError("keys differ: " + repr(row))
        cells = []
        for value in row.values():
            if isinstance(value, str):
                cells.append(text_cell(value))
            elif isinstance(value, (int, float)) and not isinstance(value, bool):
                cells.append(number_cell(value))
            else:
                raise ValueError("neither text nor number: " + repr(value))
        records.append(cells)
    return records


def read_sheet_csv(text):
    reader = csv.reader(io.StringIO(text, newline=""), quoting=csv.QUOTE_NONNUMERIC, strict=True)
    return [[number_cell(c) if isinstance(c, float) else text_cell(c) for c in record] for record in reader]


def main():
    form, path, out = sys.argv[1:4]
    with open(path, "rb") as f:
        data = f.read()
    bom = data.startswith(BOM)
    text = data[len(BOM) if bom else 0:].decode("utf-8")
    records = {"csv": read_csv, "tsv": read_tsv, "json": read_json, "sheet-csv": read_sheet_csv}[form](text)
    with open(out, "w", encoding="ascii") as f:
        f.write("bom\n" if bom else "nobom\n")
        for record in records:
            f.write(" ".join(record) + "\n")


if __name__ == "__main__":
    try:
        main()
    except (ValueError, csv.Error, UnicodeDecodeError) as e:
        print("read-export.py: " + str(e), file=sys.stderr)
        sys.exit(1)
