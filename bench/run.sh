#!/usr/bin/env bash
# Times `quorvane count` against cat, wc -w, a plain C word counter and a coreutils
# pipeline that applies the same word rule, checks that quorvane gives the pipeline's
# rows, measures its peak memory on 10 and 40 copies of the corpus, and times the
# database method (into a new and into an existing database) against the sqlite3
# shell doing the same inserts and query.
#
#   bash bench/run.sh [--quick] [--db-only] [CORPUS_DIR]
#
# --db-only runs only the database method's part.
# CORPUS_DIR defaults to /tmp/quorvane-corpus; bench/make-corpus.sh makes it when missing.
# The binary is build/quorvane, built in Release when needed; QUORVANE_BIN=PATH times another.
# QUORVANE_BEFORE=PATH also times an earlier build, interleaved, for before/after ratios.
# Exit status: 0 when every check passed, 1 when one failed, 2 for a usage error.

# Commands are kept in single quotes and expanded when they run (by eval), and the
# A-Z to a-z folding is meant to be ASCII only:
# shellcheck disable=SC2016,SC2018,SC2019 source-path=SCRIPTDIR
set -euo pipefail
export LC_ALL=C

usage() {
    sed -n '2,14s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"
}

QUICK=0
DB_ONLY=0
CORPUS=/tmp/quorvane-corpus
for arg in "$@"; do
    case $arg in
        --quick) QUICK=1 ;;
        --db-only) DB_ONLY=1 ;;
        -h | --help) usage; exit 0 ;;
        -*) echo "unknown option $arg" >&2; usage >&2; exit 2 ;;
        *) CORPUS=$arg ;;
    esac
done

if ((QUICK)); then
    ROUNDS=3 WARMUP=1 DB_ROUNDS=1
else
    ROUNDS=10 WARMUP=1 DB_ROUNDS=5
fi

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(git -C "$HERE" rev-parse --show-toplevel 2>/dev/null || dirname "$HERE")
# shellcheck source=lib.sh
source "$HERE/lib.sh"

W=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-bench.XXXXXX")
trap 'rm -rf "$W"' EXIT
T_ERRDIR=$W

for tool in /usr/bin/time sqlite3; do
    command -v "$tool" >/dev/null || {
        echo "$tool is missing: run 'bash scripts/install-deps.sh --with-bench'" >&2
        exit 1
    }
done

# --- corpus -------------------------------------------------------------------------

FILE=$CORPUS/kjv_x10.txt
DIR=$CORPUS/kjv_x10_dir
if [ ! -f "$FILE" ] || [ ! -d "$DIR" ] || [ ! -f "$CORPUS/kjv.txt" ]; then
    echo "making the corpus in $CORPUS ..."
    bash "$HERE/make-corpus.sh" "$CORPUS" >"$W/corpus.log" 2>&1 || { cat "$W/corpus.log" >&2; exit 1; }
fi
# Sorted by the glob (C collation); 2,000 short paths stay far below ARG_MAX.
DIR_FILES=("$DIR"/*.txt)
args_bytes=$(printf '%s\0' "${DIR_FILES[@]}" | wc -c)
((args_bytes < $(getconf ARG_MAX) / 2)) || { echo "too many paths for one command line" >&2; exit 1; }

# --- binary -------------------------------------------------------------------------

if [ -n "${QUORVANE_BIN:-}" ]; then
    Q=$QUORVANE_BIN
else
    Q=$ROOT/build/quorvane
    cache=$ROOT/build/CMakeCache.txt
    if [ ! -f "$cache" ] || ! grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$cache" ||
        grep -q '^QUORVANE_SANITIZE:BOOL=ON$' "$cache"; then
        cmake -S "$ROOT" -B "$ROOT/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DQUORVANE_SANITIZE=OFF >"$W/build.log" 2>&1 || { cat "$W/build.log" >&2; exit 1; }
    fi
    ninja -C "$ROOT/build" quorvane >"$W/build.log" 2>&1 || { cat "$W/build.log" >&2; exit 1; }
fi
[ -x "$Q" ] || { echo "no program at $Q" >&2; exit 1; }
BEFORE=${QUORVANE_BEFORE:-}
[ -z "$BEFORE" ] || [ -x "$BEFORE" ] || { echo "no program at $BEFORE" >&2; exit 1; }

# The C baseline, built with the system's C compiler.
CC=${CC:-cc}
command -v "$CC" >/dev/null || { echo "no C compiler ($CC) for bench/countwords.c" >&2; exit 1; }
"$CC" -O2 -o "$W/countwords" "$HERE/countwords.c" 2>"$W/cc.log" || { cat "$W/cc.log" >&2; exit 1; }

# --- the word rule with coreutils -----------------------------------------------------
# On this corpus the pipeline and quorvane apply the same rule: it is printable ASCII
# with LF line ends (checked below), so "[:punct:]" in the C locale is exactly the 32
# ASCII punctuation marks, A-Z to a-z is the whole case folding, and splitting at
# space, tab and line end is quorvane's splitting (tabs count as spaces, lines end
# words). Removing the marks before splitting gives the same words, since no mark is a
# separator. On other text they would differ: Unicode case, CR line ends, no-break space.
words_of() { # FILE [--case-sensitive]: one word per line, in text order
    if [ "${2:-}" = --case-sensitive ]; then
        tr -d '[:punct:]' <"$1" | tr -s ' \t\n' '\n' | grep -v '^$'
    else
        tr -d '[:punct:]' <"$1" | tr A-Z a-z | tr -s ' \t\n' '\n' | grep -v '^$'
    fi
}
pipeline() { # FILE: "count word" rows, least frequent first
    words_of "$1" | sort | uniq -c | sort -n
}

# --- header ---------------------------------------------------------------------------

commit=$(git -C "$ROOT" rev-parse --short HEAD 2>/dev/null || echo unknown)
if [ -n "$(git -C "$ROOT" --no-optional-locks status --porcelain --untracked-files=no 2>/dev/null)" ]; then
    commit+=" + uncommitted changes"
fi
echo "Quorvane benchmark ($([ "$QUICK" = 1 ] && echo quick || echo full)), $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "  program:  $Q (commit $commit)"
[ -z "$BEFORE" ] || echo "  before:   $BEFORE"
echo "  machine:  $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p' | head -n 1), load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "  tools:    $(tr --version | head -n 1), $(sqlite3 --version | cut -d' ' -f1 | sed 's/^/sqlite3 /'), LC_ALL=C"
if awk -v l="$(cut -d' ' -f1 /proc/loadavg)" -v n="$(nproc)" 'BEGIN { exit !(l > n / 2) }'; then
    echo "  warning:  the machine is busy; wall times and their ratios will suffer (CPU times less so)"
fi
echo "  corpus:   $FILE ($(stat -c %s "$FILE") bytes) and $DIR (${#DIR_FILES[@]} files)"
echo

# The sections up to the database method's, which --db-only leaves out.
if ((!DB_ONLY)); then

# --- speed ----------------------------------------------------------------------------

echo "== Speed: median of $ROUNDS interleaved rounds after $WARMUP warm-up round(s)"
timing_add cat "cat > /dev/null" "" 'cat "$FILE" >/dev/null'
timing_add cat_dir "cat > /dev/null (2,000 files)" "" 'cat "${DIR_FILES[@]}" >/dev/null'
timing_add wc "wc -w" "" 'wc -w <"$FILE" >/dev/null'
timing_add cw "countwords (C, one thread, ASCII rule)" "" '"$W/countwords" <"$FILE" >"$W/cw.out"'
timing_add pipe "coreutils pipeline" "" 'pipeline "$FILE" >"$W/pipe.out"'
timing_add q "quorvane count" "" '"$Q" count "$FILE" >"$W/q.out"'
timing_add q_t1 "quorvane count --threads 1" "" '"$Q" count --threads 1 "$FILE" >"$W/q_t1.out"'
timing_add q_cs "quorvane count --case-sensitive" "" '"$Q" count --case-sensitive "$FILE" >"$W/q_cs.out"'
timing_add q_dir "quorvane count (2,000 files)" "" '"$Q" count "${DIR_FILES[@]}" >"$W/q_dir.out"'
timing_add q_dir_t1 "quorvane count --threads 1 (2,000 files)" "" \
    '"$Q" count --threads 1 "${DIR_FILES[@]}" >"$W/q_dir_t1.out"'
if [ -n "$BEFORE" ]; then
    timing_add b "before: quorvane count" "" '"$BEFORE" count "$FILE" >"$W/b.out"'
    timing_add b_dir "before: quorvane count (2,000 files)" "" '"$BEFORE" count "${DIR_FILES[@]}" >"$W/b_dir.out"'
fi
timing_run "$ROUNDS" "$WARMUP"
timing_print
ratio_header "Ratios of medians (one 43 MB file unless said)"
ratio_line "pipeline / quorvane (speed-up)" pipe q ">=" 10
ratio_line "quorvane / wc -w" q wc "<=" 3
ratio_line "quorvane / countwords (C baseline)" q cw "<=" 0.6
ratio_line "quorvane / cat" q cat
ratio_line "2,000 files / one file" q_dir q "<=" 1.5
ratio_line "1 thread / $(nproc) threads (parallel gain, one file)" q_t1 q
ratio_line "1 thread / $(nproc) threads (parallel gain, 2,000 files)" q_dir_t1 q_dir
ratio_line "--case-sensitive / letter case ignored" q_cs q
if [ -n "$BEFORE" ]; then
    ratio_line "now / before (one file)" q b
    ratio_line "now / before (2,000 files)" q_dir b_dir "<=" 1
    ratio_line "before / countwords (C baseline)" b cw
fi
echo

# --- correctness ----------------------------------------------------------------------

echo "== Correctness (outputs of the timed runs above)"
rows_of_uniq "$W/pipe.out" >"$W/pipe.rows"
rows_of_table "$W/q.out" >"$W/q.rows"
pipeline_words=$(sum_of_counts "$W/pipe.rows")
check "corpus is printable ASCII with LF line ends (so the pipeline applies the rule)" \
    eval '! grep -q "[^ -~]" "$FILE"'
check "rows equal the pipeline's, same words, counts and order ($(wc -l <"$W/q.rows") rows)" \
    cmp "$W/q.rows" "$W/pipe.rows"
check "caption total $(caption_total "$W/q.out") = words counted by the pipeline ($pipeline_words)" \
    test "$(caption_total "$W/q.out")" = "$pipeline_words"
check "caption total = sum of the rows' counts" \
    test "$(caption_total "$W/q.out")" = "$(sum_of_counts "$W/q.rows")"
check "2,000 files give the same table as the one file" cmp "$W/q_dir.out" "$W/q.out"
check "countwords counted every word of wc -w (the baseline did the work)" \
    test "$(sum_of_counts <(awk '{ print $2 }' "$W/cw.out"))" = "$(wc -w <"$FILE")"
if [ -n "$BEFORE" ]; then
    check "the earlier build gives the same tables" eval 'cmp "$W/b.out" "$W/q.out" && cmp "$W/b_dir.out" "$W/q.out"'
fi
check "--threads 1 gives the same table (one file and 2,000 files)" \
    eval 'cmp "$W/q_t1.out" "$W/q.out" && cmp "$W/q_dir_t1.out" "$W/q.out"'
# The pipeline keeps ties in byte order; quorvane orders ties by the word without
# regard to case, then by bytes; for these letters-and-digits words sort -f does that.
words_of "$FILE" --case-sensitive | sort | uniq -c | awk '{ print $1, $2 }' |
    sort -k1,1n -k2,2f -k2,2 >"$W/pipe_cs.rows"
check "--case-sensitive rows equal the pipeline's without case folding ($(wc -l <"$W/pipe_cs.rows") rows)" \
    eval 'rows_of_table "$W/q_cs.out" | cmp - "$W/pipe_cs.rows"'
if [ "$pipeline_words" != 8210170 ]; then
    echo "  note: $pipeline_words words, not the 8,210,170 of the reference corpus (other package version?)"
fi
echo

# --- memory ---------------------------------------------------------------------------

peak_kb() { # OUTPUT ARGS...: runs quorvane count, prints its maximum resident set size
    local out=$1
    shift
    /usr/bin/time -v -o "$W/time.txt" "$Q" count "$@" >"$out" 2>/dev/null
    sed -n 's/^\s*Maximum resident set size (kbytes): //p' "$W/time.txt"
}
mb() { awk -v k="$1" 'BEGIN { printf "%.1f MB", k / 1024 }'; }

echo "== Peak memory (/usr/bin/time -v, maximum resident set size)"
for _ in $(seq 40); do cat "$CORPUS/kjv.txt"; done >"$W/kjv_x40.txt"
rss10=$(peak_kb "$W/m10.out" "$FILE")
rss10dir=$(peak_kb "$W/m10dir.out" "${DIR_FILES[@]}")
rss40=$(peak_kb "$W/m40.out" "$W/kjv_x40.txt")
printf '  %-38s %10s\n' "x10, one 43 MB file" "$(mb "$rss10")" \
    "x10, 2,000 files" "$(mb "$rss10dir")" \
    "x40, one $(($(stat -c %s "$W/kjv_x40.txt") / 1000000)) MB file" "$(mb "$rss40")"
growth=$(awk -v a="$rss40" -v b="$rss10" 'BEGIN { printf "%.2f", a / b }')
printf '  %-38s %10s   (bar: < 100 MB)  %s\n' "largest peak" \
    "$(mb "$(printf '%s\n' "$rss10" "$rss10dir" "$rss40" | sort -n | tail -n 1)")" \
    "$(verdict "$(printf '%s\n' "$rss10" "$rss10dir" "$rss40" | sort -n | tail -n 1)" "<=" 102399)"
printf '  %-38s %9sx   (bar: <= 1.25, flat)  %s\n' "x40 / x10 (4 times the text)" "$growth" \
    "$(verdict "$growth" "<=" 1.25)"
check "x40 caption total = 4 x the x10 total" \
    test "$(caption_total "$W/m40.out")" = $((4 * $(caption_total "$W/m10.out")))
rm -f "$W/kjv_x40.txt"
echo

fi  # !DB_ONLY

# --- database method ------------------------------------------------------------------

echo "== Database method: one 43 MB file, median of $DB_ROUNDS interleaved round(s)"
printf 'In the beginning God created the heaven\n' >"$W/probe.txt"
mkdir "$W/probe-data"
if ! XDG_DATA_HOME=$W/probe-data "$Q" count --method db "$W/probe.txt" >/dev/null 2>"$W/probe.err"; then
    if grep -q 'not available' "$W/probe.err"; then
        echo "  skipped: database method not available"
    else
        check "--method db counts a one-line file ($(head -n 1 "$W/probe.err"))" false
    fi
else
    # The shell's fastest fair load: .import of a one-word-per-line file into tbWords,
    # one prepared INSERT per row inside one explicit transaction (the same work as the
    # method's). Generated INSERT statements were slower when tried on this corpus
    # (1.7 times as 500-row statements, 4.5 times as one statement per word): the
    # shell parses every statement. The shell keeps SQLite's default settings.
    # The words file is made beforehand and not timed, so the shell's time is only
    # its inserts and query; quorvane's time also covers reading and splitting.
    words_of "$FILE" >"$W/words.txt"
    cat >"$W/shell.sql" <<EOF
CREATE TABLE tbWords (Word TEXT);
BEGIN;
.import "$W/words.txt" tbWords
COMMIT;
SELECT Count(Word) AS WCount, Word FROM tbWords GROUP BY Word ORDER BY Count(Word), Word;
EOF
    if ((DB_ONLY)); then  # else made by the correctness section
        pipeline "$FILE" >"$W/pipe.out"
        rows_of_uniq "$W/pipe.out" >"$W/pipe.rows"
        pipeline_words=$(sum_of_counts "$W/pipe.rows")
    fi
    # A new database each round, and one database counted into again and again (made
    # by an untimed count first), as a user's is from the second count on.
    DATA=$W/xdg-data
    AGAIN=$W/xdg-again
    mkdir "$AGAIN"
    XDG_DATA_HOME=$AGAIN "$Q" count --method db "$FILE" >/dev/null
    timing_clear
    timing_add db_text "quorvane count --method text" "" '"$Q" count --method text "$FILE" >"$W/db_text.out"'
    timing_add db "quorvane count --method db (new database)" 'rm -rf "$DATA"; mkdir "$DATA"' \
        'XDG_DATA_HOME=$DATA "$Q" count --method db "$FILE" >"$W/db.out"'
    timing_add db_again "quorvane count --method db (existing database)" "" \
        'XDG_DATA_HOME=$AGAIN "$Q" count --method db "$FILE" >"$W/db_again.out"'
    if [ -n "$BEFORE" ]; then
        mkdir "$W/xdg-before-again"
        XDG_DATA_HOME=$W/xdg-before-again "$BEFORE" count --method db "$FILE" >/dev/null
        timing_add db_before "before: --method db (new database)" 'rm -rf "$W/xdg-before"; mkdir "$W/xdg-before"' \
            'XDG_DATA_HOME=$W/xdg-before "$BEFORE" count --method db "$FILE" >"$W/db_before.out"'
        timing_add db_before_again "before: --method db (existing database)" "" \
            'XDG_DATA_HOME=$W/xdg-before-again "$BEFORE" count --method db "$FILE" >"$W/db_before_again.out"'
    fi
    timing_add shell "sqlite3 shell, .import + query (new db)" 'rm -f "$W/shell.db"' \
        'sqlite3 "$W/shell.db" <"$W/shell.sql" >"$W/shell.out"'
    timing_run "$DB_ROUNDS" 0
    timing_print
    ratio_header "Ratios of medians"
    ratio_line "--method db, new database / sqlite3 shell" db shell "<=" 0.6
    ratio_line "--method db, existing database / sqlite3 shell" db_again shell "<=" 0.6
    ratio_line "existing database / new database" db_again db "<=" 1.1
    ratio_line "--method db / --method text" db db_text
    if [ -n "$BEFORE" ]; then
        ratio_line "now / before (new database)" db db_before
        ratio_line "now / before (existing database)" db_again db_before_again
        ratio_line "before: existing database / new database" db_before_again db_before
        ratio_line "before: --method db, new database / sqlite3 shell" db_before shell
        ratio_line "before: --method db, existing database / sqlite3 shell" db_before_again shell
    fi

    # What the file keeps: after the corpus's counts, and after a one-line count.
    db_file() { printf '%s/Halvenmoor/Quorvane/dbData.mdb' "$1"; }
    size_of() { stat -c %s "$(db_file "$1")"; }
    bytes() { awk -v b="$1" 'BEGIN { printf (b < 1048576 ? "%.0f KB" : "%.1f MB"), b / (b < 1048576 ? 1024 : 1048576) }'; }
    size_new=$(size_of "$DATA")
    size_again=$(size_of "$AGAIN")
    XDG_DATA_HOME=$AGAIN "$Q" count --method db "$W/probe.txt" >/dev/null
    size_small=$(size_of "$AGAIN")
    size_small_new=$(size_of "$W/probe-data")
    echo "Size of dbData.mdb"
    printf '  %-52s %10s\n' "after one count of the corpus" "$(bytes "$size_new")" \
        "after $((DB_ROUNDS + 1)) counts of the corpus into one database" "$(bytes "$size_again")" \
        "then after a one-line count" "$(bytes "$size_small")" \
        "a one-line count into a new database" "$(bytes "$size_small_new")"
    if [ -n "$BEFORE" ]; then
        XDG_DATA_HOME=$W/xdg-before-again "$BEFORE" count --method db "$W/probe.txt" >/dev/null
        printf '  %-52s %10s\n' "before: after $((DB_ROUNDS + 1)) counts, then a one-line count" \
            "$(bytes "$(size_of "$W/xdg-before-again")")"
    fi

    echo "Checks"
    rows_of_table "$W/db.out" >"$W/db.rows"
    check "--method db rows equal --method text rows" eval 'rows_of_table "$W/db_text.out" | cmp - "$W/db.rows"'
    check "--method db caption total = $pipeline_words" test "$(caption_total "$W/db.out")" = "$pipeline_words"
    check "counting into the existing database gives the same table" cmp "$W/db_again.out" "$W/db.out"
    check "sqlite3 shell rows equal the pipeline's (the baseline did the same work)" \
        eval 'rows_of_sqlite "$W/shell.out" | cmp - "$W/pipe.rows"'
    if [ -n "$BEFORE" ]; then
        check "the earlier build's --method db gives the same table" \
            eval 'cmp "$W/db_before.out" "$W/db.out" && cmp "$W/db_before_again.out" "$W/db.out"'
    fi
    check "dbData.mdb keeps every word of the run in tbWords" \
        test "$(sqlite3 "$(db_file "$DATA")" 'SELECT Count(*) FROM tbWords')" = "$pipeline_words"
    check "after the one-line count, the existing dbData.mdb keeps its words and no more" \
        test "$(sqlite3 "$(db_file "$AGAIN")" 'SELECT group_concat(Word, " ") FROM (SELECT Word FROM tbWords ORDER BY Word)')" = \
        "$(sqlite3 "$(db_file "$W/probe-data")" 'SELECT group_concat(Word, " ") FROM (SELECT Word FROM tbWords ORDER BY Word)')"
    check "after the one-line count, the existing dbData.mdb is no bigger than a new one ($size_small <= $size_small_new bytes)" \
        test "$size_small" -le "$size_small_new"
fi
echo

finish_checks
