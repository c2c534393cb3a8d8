#!/usr/bin/env bash
# Times `quorvane count` on the 43 MB corpus with a 500-word stop-word list and with
# --ngram 2 and 3, against the plain count in the same interleaved rounds; measures the
# peak memory of each; checks the rows against coreutils and awk doing the same work.
#
#   bash bench/stop-words-and-sequences.sh [--quick] [CORPUS_DIR]
#
# CORPUS_DIR defaults to /tmp/quorvane-corpus; bench/make-corpus.sh makes it when missing.
# The binary is build/quorvane (build it first); QUORVANE_BIN=PATH times another.
# Exit status: 0 when every check passed, 1 when one failed, 2 for a usage error.

# Commands are kept in single quotes and expanded when they run (by eval), and the
# A-Z to a-z folding is meant to be ASCII only:
# shellcheck disable=SC2016,SC2018,SC2019 source-path=SCRIPTDIR
set -euo pipefail
export LC_ALL=C

QUICK=0
CORPUS=/tmp/quorvane-corpus
for arg in "$@"; do
    case $arg in
        --quick) QUICK=1 ;;
        -h | --help) sed -n '2,10s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"; exit 0 ;;
        -*) echo "unknown option $arg" >&2; exit 2 ;;
        *) CORPUS=$arg ;;
    esac
done
if ((QUICK)); then ROUNDS=3; else ROUNDS=7; fi

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib.sh
source "$HERE/lib.sh"
Q=${QUORVANE_BIN:-$(dirname "$HERE")/build/quorvane}
[ -x "$Q" ] || { echo "no program at $Q: build it first (see README.md)" >&2; exit 1; }
command -v /usr/bin/time >/dev/null || { echo "/usr/bin/time is missing (package time)" >&2; exit 1; }

W=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-bench.XXXXXX")
trap 'rm -rf "$W"' EXIT
T_ERRDIR=$W

FILE=$CORPUS/kjv_x10.txt
if [ ! -f "$FILE" ] || [ ! -f "$CORPUS/kjv.txt" ]; then
    echo "making the corpus in $CORPUS ..."
    bash "$HERE/make-corpus.sh" "$CORPUS" >"$W/corpus.log" 2>&1 || { cat "$W/corpus.log" >&2; exit 1; }
fi

# The corpus is printable ASCII with LF line ends, so on it the word rule is: remove
# the ASCII punctuation, fold A-Z, split at blanks; awk's fields are those words, line
# by line, and pairs of neighbouring fields are the sequences of two.
words_of() { tr -d '[:punct:]' <"$1" | tr A-Z a-z; }
uniq_rows() { sort | uniq -c | awk '{ $1 = $1; print }' | sort -k1,1n -k2; }

# The list: the 500 most frequent words, every other one capitalised (the list's letter
# case is folded as the text's is), under a comment line.
STOP=$W/stop-words.txt
{
    echo "# the 500 most frequent words of the corpus"
    words_of "$CORPUS/kjv.txt" | tr -s ' \t\n' '\n' | grep -v '^$' | sort | uniq -c | sort -k1,1nr -k2 |
        awk 'NR > 500 { next } NR % 2 { print toupper(substr($2, 1, 1)) substr($2, 2); next } { print $2 }'
} >"$STOP"

echo "Stop words and word sequences, $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "  program:  $Q"
echo "  machine:  $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "  corpus:   $FILE ($(stat -c %s "$FILE") bytes); stop-word list: $(grep -vc '^#' "$STOP") words"
echo

echo "== Speed: median of $ROUNDS interleaved rounds after 1 warm-up round"
timing_add plain "quorvane count" "" '"$Q" count "$FILE" >"$W/plain.out"'
timing_add stop "quorvane count --stop-words (500 words)" "" '"$Q" count --stop-words "$STOP" "$FILE" >"$W/stop.out"'
timing_add pairs "quorvane count --ngram 2" "" '"$Q" count --ngram 2 "$FILE" >"$W/pairs.out"'
timing_add triples "quorvane count --ngram 3" "" '"$Q" count --ngram 3 "$FILE" >"$W/triples.out"'
timing_run "$ROUNDS" 1
timing_print
ratio_header "Ratios of medians"
ratio_line "--stop-words / plain" stop plain "<=" 1.05
ratio_line "--ngram 2 / plain" pairs plain "<=" 3
ratio_line "--ngram 3 / plain" triples plain
echo

echo "== Peak memory (/usr/bin/time -v, maximum resident set size)"
peak_of() { # ARGS...: the peak of `quorvane count ARGS...` in kB
    /usr/bin/time -v -o "$W/time.txt" "$Q" count "$@" >/dev/null 2>&1
    sed -n 's/^\s*Maximum resident set size (kbytes): //p' "$W/time.txt"
}
peak_plain=$(peak_of "$FILE")
peak_stop=$(peak_of --stop-words "$STOP" "$FILE")
peak_pairs=$(peak_of --ngram 2 "$FILE")
peak_triples=$(peak_of --ngram 3 "$FILE")
printf '  %-40s %8s MB\n' "quorvane count" "$((peak_plain / 1024))" \
    "quorvane count --stop-words (500 words)" "$((peak_stop / 1024))" \
    "quorvane count --ngram 2" "$((peak_pairs / 1024))" \
    "quorvane count --ngram 3" "$((peak_triples / 1024))"
growth=$(awk -v a="$peak_pairs" -v b="$peak_plain" 'BEGIN { printf "%.2f", a / b }')
printf '  %-40s %8sx   (bar: <= 10)  %s\n' "--ngram 2 / plain" "$growth" "$(verdict "$growth" "<=" 10)"
echo

echo "== Correctness (outputs of the timed runs)"
words_of "$FILE" | tr -s ' \t\n' '\n' | grep -v '^$' | uniq_rows >"$W/plain.rows"
tr A-Z a-z <"$STOP" | grep -v '^#' | sort -u >"$W/stop.sorted"
awk 'NR == FNR { left[$1]; next } !($2 in left)' "$W/stop.sorted" "$W/plain.rows" >"$W/stop.rows"
words_of "$FILE" | awk '{ for (i = 1; i < NF; i++) print $i, $(i + 1) }' | uniq_rows >"$W/pairs.rows"
# "COUNT WORD" lines of a table, cut at its tabs (a sequence holds spaces), sorted as
# uniq_rows sorts.
sorted_rows() {
    tr -d '\r' <"$1" | awk -F'\t' 'NR > 1 { sub(/ +$/, "", $1); sub(/ +$/, "", $2); print $2, $1 }' |
        sort -k1,1n -k2
}
check "the plain count's rows equal coreutils' ($(wc -l <"$W/plain.rows") rows)" \
    eval 'sorted_rows "$W/plain.out" | cmp - "$W/plain.rows"'
check "--stop-words: the other words' rows, none of the list ($(wc -l <"$W/stop.rows") rows)" \
    eval 'sorted_rows "$W/stop.out" | cmp - "$W/stop.rows"'
check "--stop-words: caption total $(caption_total "$W/stop.out") = the sum of the rows" \
    test "$(caption_total "$W/stop.out")" = "$(sum_of_counts "$W/stop.rows")"
check "--ngram 2: rows equal the pairs of neighbouring words of each line ($(wc -l <"$W/pairs.rows") rows)" \
    eval 'sorted_rows "$W/pairs.out" | cmp - "$W/pairs.rows"'
check "--ngram 2: caption total $(caption_total "$W/pairs.out") = the sum of the rows" \
    test "$(caption_total "$W/pairs.out")" = "$(sum_of_counts "$W/pairs.rows")"
check "--ngram 3: caption total $(caption_total "$W/triples.out") = the number of triples of the lines" \
    test "$(caption_total "$W/triples.out")" = \
    "$(words_of "$FILE" | awk 'NF >= 3 { n += NF - 2 } END { print n + 0 }')"
echo
finish_checks
