#!/usr/bin/env bash
# Makes the benchmark's corpus from the King James Bible as Debian ships it (packages
# bible-kjv and bible-kjv-text; `bash scripts/install-deps.sh --with-bench` installs
# them). usage: bash bench/make-corpus.sh [DIR]   (default /tmp/quorvane-corpus)
#
# DIR receives:
#   kjv.txt        the whole text once, plain ASCII with LF line ends, 4.3 MB: a
#                  heading line per book ("The Book of Genesis"), then one verse per
#                  line ("1:1 In the beginning ...")
#   kjv_x10.txt    kjv.txt ten times over, 43 MB: the one-file input
#   kjv_x10_dir/   the same bytes in 2,000 files (part-0000.txt ...), cut only at
#                  line ends so that every word stays whole: the many-files input
#   SHA256SUMS     checksums of kjv.txt and kjv_x10.txt
# The files appear only once they are complete.
set -euo pipefail

out=${1:-/tmp/quorvane-corpus}
# kjv.txt as made from bible-kjv 4.38; another text would make the figures of
# earlier runs incomparable, which is worth a note but no failure.
known_sha256=e8927318f7f043846716b1a9122c7aeed4be18c42960620378c2e24356797d60

if ! command -v bible >/dev/null || [ ! -e /usr/lib/bible.data ]; then
    echo "make-corpus.sh: the bible program and its text are missing;" \
        "run 'bash scripts/install-deps.sh --with-bench'" >&2
    exit 1
fi

mkdir -p "$out"
part=$out/.making
rm -rf "$part"
mkdir "$part"
trap 'rm -rf "$part"' EXIT

# `bible -f` prints one verse per line, prefixed by the book's short name and the
# chapter and verse ("Ge1:1 In the beginning ..."); the short name becomes a heading.
bible -f Gen1:1-Rev22:21 >"$part/verses.txt"
awk '
    NR == FNR { full[$1] = substr($0, length($1) + 2); next }
    {
        match($0, /^[1-3]?[A-Za-z]+/)
        book = substr($0, 1, RLENGTH)
        if (!(book in full)) { print "unknown book " book " on line " FNR > "/dev/stderr"; exit 1 }
        if (book != current) {
            if (current != "") print ""
            print "The Book of " full[book]
            print ""
            current = book
            books++
        }
        print substr($0, RLENGTH + 1)
    }
    END { if (books != 66) { print "found " books " books, not 66" > "/dev/stderr"; exit 1 } }
' - "$part/verses.txt" >"$part/kjv.txt" <<'BOOKS'
Ge Genesis
Exo Exodus
Lev Leviticus
Num Numbers
Deu Deuteronomy
Josh Joshua
Jdgs Judges
Ruth Ruth
1Sm 1 Samuel
2Sm 2 Samuel
1Ki 1 Kings
2Ki 2 Kings
1Chr 1 Chronicles
2Chr 2 Chronicles
Ezra Ezra
Neh Nehemiah
Est Esther
Job Job
Psa Psalms
Prv Proverbs
Eccl Ecclesiastes
SSol Song of Solomon
Isa Isaiah
Jer Jeremiah
Lam Lamentations
Eze Ezekiel
Dan Daniel
Hos Hosea
Joel Joel
Amos Amos
Obad Obadiah
Jonah Jonah
Mic Micah
Nahum Nahum
Hab Habakkuk
Zep Zephaniah
Hag Haggai
Zec Zechariah
Mal Malachi
Mat Matthew
Mark Mark
Luke Luke
John John
Acts Acts
Rom Romans
1Cor 1 Corinthians
2Cor 2 Corinthians
Gal Galatians
Eph Ephesians
Phi Philippians
Col Colossians
1Th 1 Thessalonians
2Th 2 Thessalonians
1Tim 1 Timothy
2Tim 2 Timothy
Titus Titus
Phmn Philemon
Heb Hebrews
Jas James
1Pet 1 Peter
2Pet 2 Peter
1Jn 1 John
2Jn 2 John
3Jn 3 John
Jude Jude
Rev Revelation
BOOKS
rm "$part/verses.txt"

for _ in 1 2 3 4 5 6 7 8 9 10; do cat "$part/kjv.txt"; done >"$part/kjv_x10.txt"
mkdir "$part/kjv_x10_dir"
split --number=l/2000 --numeric-suffixes --suffix-length=4 --additional-suffix=.txt \
    "$part/kjv_x10.txt" "$part/kjv_x10_dir/part-"
cmp <(cat "$part"/kjv_x10_dir/part-*.txt) "$part/kjv_x10.txt"
(cd "$part" && sha256sum kjv.txt kjv_x10.txt >SHA256SUMS)
grep -q "^$known_sha256 " "$part/SHA256SUMS" ||
    echo "note: kjv.txt differs from the one made from bible-kjv 4.38; figures of runs on the two differ" >&2

rm -rf "$out/kjv_x10_dir"
mv "$part/kjv_x10_dir" "$part/kjv_x10.txt" "$part/SHA256SUMS" "$out/"
mv "$part/kjv.txt" "$out/"
echo "corpus in $out: $(wc -c <"$out/kjv.txt") + $(wc -c <"$out/kjv_x10.txt") bytes," \
    "$(find "$out/kjv_x10_dir" -name '*.txt' | wc -l) files"
