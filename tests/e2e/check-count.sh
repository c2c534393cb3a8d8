#!/usr/bin/env bash
# End-to-end checks of `quorvane count` against independent applications of the word
# rule: the coreutils pipeline on ASCII text, oracle.py on any text. Also bad input:
# empty, binary, malformed and very long files must be counted without a crash or hang.
#
# usage: check-count.sh QUORVANE [--no-large]
#   --no-large  skip the 200 MB files (for slow builds such as the sanitizer one)
#
# Option lists such as "--separate --count-before" are split into words on purpose.
# shellcheck disable=SC2086
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
quorvane=$(realpath "$1")
large=1
[ "${2:-}" = "--no-large" ] && large=0

work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-e2e-XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/xdg-data" XDG_CONFIG_HOME="$work/xdg-config" XDG_CACHE_HOME="$work/xdg-cache"
export LC_ALL=C
texts="$work/texts"
python3 "$here/make-texts.py" "$texts"

passed=0
failed=0
section_name=""
section_start=$SECONDS
end_section() {
  if [ -n "$section_name" ]; then echo "   ($((SECONDS - section_start)) s)"; fi
}
section() {
  end_section
  section_name=$1
  section_start=$SECONDS
  echo "-- $1"
}
ok() { passed=$((passed + 1)); }
fail() {
  echo "FAIL: $*" >&2
  failed=$((failed + 1))
}

# Runs the program; a crash, a hang or a non-zero status is a failure of its own.
count() {
  local status=0
  timeout 120 "$quorvane" count "$@" || status=$?
  [ "$status" -eq 0 ] || fail "quorvane count $* exited with status $status"
}
# The oracle needs ICU's Python binding, which Debian installs for its own Python.
python=python3
[ -x /usr/bin/python3 ] && python=/usr/bin/python3
oracle() { "$python" "$here/oracle.py" "$@"; }

same() {  # what, actual, expected
  if cmp -s "$2" "$3"; then
    ok
  else
    fail "$1"
    diff <(cat -A "$2") <(cat -A "$3") | head -n 12 >&2 || true
  fi
}

# Word and count of each row of a one-count table, count after the word.
rows() { awk -F'\t' 'NR > 1 { sub(/ +$/, "", $1); sub(/ +$/, "", $2); print $1, $2 }' "$1"; }
total() { head -n 1 "$1" | sed -n 's/^Results (Total Word Count: \([0-9]*\)).*/\1/p'; }
has_row() { rows "$1" | cut -d' ' -f1 | grep -qxF -- "$2"; }
# Each file counted alone, letter case ignored and kept, against oracle.py.
each_against_oracle() {
  local file opts
  for file in "$@"; do
    for opts in "" "--case-sensitive"; do
      count $opts "$file" > "$work/out"
      oracle $opts "$file" > "$work/expected"
      same "$(basename "$file") ${opts:-(defaults)}: table equals oracle.py's" "$work/out" "$work/expected"
    done
  done
}

section "ASCII text against the coreutils pipeline"
pipeline() {  # [--case-sensitive] < text; the script runs under LC_ALL=C
  local lower=(tr A-Z a-z)
  [ "${1:-}" = "--case-sensitive" ] && lower=(cat)
  tr -d '[:punct:]' | "${lower[@]}" | tr -s ' \t\n' '\n' | grep -v '^$' | sort | uniq -c
}
ascii_case() {  # what, option or "", files...
  local what=$1 option=$2
  shift 2
  local opts=()
  [ -n "$option" ] && opts=("$option")
  cat "$@" | pipeline "$option" > "$work/uniq"
  count "${opts[@]}" "$@" > "$work/out"
  awk '{ print $2, $1 }' "$work/uniq" | sort > "$work/expected-rows"
  rows "$work/out" | sort > "$work/actual-rows"
  same "$what: words and counts equal the pipeline's" "$work/actual-rows" "$work/expected-rows"
  local words
  words=$(awk '{ s += $1 } END { print s + 0 }' "$work/uniq")
  if [ "$(total "$work/out")" = "$words" ]; then ok; else fail "$what: total caption $(total "$work/out") is not $words"; fi
  oracle "${opts[@]}" "$@" > "$work/expected"
  same "$what: table equals oracle.py's" "$work/out" "$work/expected"
}
for option in "" --case-sensitive; do
  ascii_case "ascii-big.txt ${option:-ignoring case}" "$option" "$texts/ascii-big.txt"
  ascii_case "three ASCII files ${option:-ignoring case}" "$option" "$texts"/ascii-{1,2,3}.txt
done

section "one text in every encoding and line end, against oracle.py"
for opts in "" "--case-sensitive" "--count-before" "--case-sensitive --count-before"; do
  for text in multi latin; do
    reference="$work/$text-reference"
    count $opts "$texts/$text-utf8-lf.txt" > "$reference"
    for file in "$texts/$text"-*-{lf,crlf,cr}.txt; do
      name=$(basename "$file")
      count $opts "$file" > "$work/out"
      oracle $opts "$file" > "$work/expected"
      same "$name ${opts:-(defaults)}: table equals oracle.py's" "$work/out" "$work/expected"
      same "$name ${opts:-(defaults)}: rows equal those of $text-utf8-lf.txt" "$work/out" "$reference"
    done
  done
done
for opts in "--separate" "--separate --count-before" "--separate --case-sensitive"; do
  count $opts "$texts"/{multi,latin}-*-{lf,crlf,cr}.txt > "$work/out"
  oracle $opts "$texts"/{multi,latin}-*-{lf,crlf,cr}.txt > "$work/expected"
  same "all variants $opts: table equals oracle.py's" "$work/out" "$work/expected"
done
count "$texts"/latin-*-{lf,crlf,cr}.txt > "$work/out"
oracle "$texts"/latin-*-{lf,crlf,cr}.txt > "$work/expected"
same "all Latin variants in one count: table equals oracle.py's" "$work/out" "$work/expected"

section "letter case folded in every script"
count "$texts/multi-utf16be-crlf.txt" > "$work/folded"
count --case-sensitive "$texts/multi-utf16be-crlf.txt" > "$work/kept"
for word in москва straße strasse οδοσ café ǆungla istanbul; do
  if has_row "$work/folded" "$word"; then ok; else fail "ignoring case: no row '$word'"; fi
done
for word in Москва МОСКВА Straße STRASSE ΟΔΟΣ CAFÉ İstanbul; do
  if has_row "$work/folded" "$word"; then fail "ignoring case: row '$word' kept its capitals"; else ok; fi
  if has_row "$work/kept" "$word"; then ok; else fail "keeping case: no row '$word'"; fi
done

section "standard input, pipes and files that report no size"
printf 'Results (Total Word Count: 3)\tCount\t\r\napple                        \t1    \t\r\npear                         \t2    \t\r\n' \
  > "$work/expected"
printf 'pear apple pear\n' | count - > "$work/out"
same "'-' reads standard input" "$work/out" "$work/expected"
printf 'pear apple pear\n' | count /dev/stdin > "$work/out"
same "/dev/stdin reads standard input" "$work/out" "$work/expected"
count <(printf 'pear apple pear\n') > "$work/out"
same "a process substitution is read to its end" "$work/out" "$work/expected"
count /proc/self/mounts > "$work/out"
if [ "$(total "$work/out")" -gt 0 ]; then ok; else fail "/proc/self/mounts counted no words"; fi

section "files larger than one piece of the parallel count"
each_against_oracle "$texts"/multi-big-*.txt

section "stop words and word sequences against oracle.py"
stop="$work/stop words.txt"
printf '# common words\nThe\nAND # joins\n\n  of\r\n\xc3\x89T\xc3\x89\ncafé\nmoskau\n' > "$stop"
for opts in "--ngram 2" "--ngram 3 --case-sensitive" "--stop-words" "--stop-words --ngram 2 --separate" \
  "--stop-words --case-sensitive --ngram 3 --count-before"; do
  args=()
  for option in $opts; do
    if [ "$option" = --stop-words ]; then args+=(--stop-words "$stop"); else args+=("$option"); fi
  done
  for files in "$texts/multi-utf16be-cr.txt $texts/latin-cp1252-crlf.txt" "$texts/multi-big-utf8mark.txt" \
    "$texts/multi-big-utf16be.txt"; do
    count "${args[@]}" $files > "$work/out"
    oracle "${args[@]}" $files > "$work/expected"
    same "$(basename "${files%% *}") $opts: table equals oracle.py's" "$work/out" "$work/expected"
  done
done
status=0
"$quorvane" count --stop-words "$work/no-list.txt" "$texts/ascii-1.txt" > "$work/out" 2> "$work/err" || status=$?
printf 'quorvane: stop-word list %s: No such file or directory\n' "$work/no-list.txt" > "$work/expected"
same "a missing stop-word list is one line" "$work/err" "$work/expected"
if [ "$status" = 2 ] && [ ! -s "$work/out" ]; then ok; else fail "a missing stop-word list gave status $status and output"; fi

section "bad input"
bad="$work/bad"
mkdir -p "$bad"
: > "$bad/empty.txt"
cp /bin/ls "$bad/binary-ls"
python3 - "$bad" <<'EOF'
import os, random, sys
folder = sys.argv[1]
rng = random.Random(7)
noise = bytes(rng.getrandbits(8) for _ in range(1 << 20))
def write(name, data):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
write("random.bin", noise)
write("random-utf8mark.bin", b"\xef\xbb\xbf" + noise)
write("random-utf16le.bin", b"\xff\xfe" + noise)
write("random-utf16be.bin", b"\xfe\xff" + noise)
write("random-utf32le.bin", b"\xff\xfe\x00\x00" + noise)
write("random-utf32be.bin", b"\x00\x00\xfe\xff" + noise)
write("utf16-odd-length.txt", b"\xff\xfe" + "odd length ODD\r\n".encode("utf-16-le") + b"x")
write("nul-bytes.txt", b"abc\x00def ghi\x00\x00 \x00 jkl\x00\n\x00")
write("marks-only-ff-fe.txt", b"\xff\xfe")
write("marks-only-utf32.txt", b"\xff\xfe\x00\x00")
EOF
each_against_oracle "$bad"/*

section "file names in labels and messages"
names="$work/names"
mkdir -p "$names"
broken=$(printf '%s/line\nbreak.txt' "$names")
printf 'pear apple pear\n' > "$broken"
printf 'kiwi\n' > "$(printf '%s/caf\351.txt' "$names")"
for method in text db; do
  count --separate --method "$method" "$names" > "$work/out"
  # Each row on a line of its own: the header and three rows, each ending in CR LF.
  if [ "$(grep -c $'\r$' "$work/out")" = 4 ] && [ "$(wc -l < "$work/out")" = 4 ]; then ok; else
    fail "--separate --method $method: a file name broke a row"
    cat -A "$work/out" | head -n 8 >&2
  fi
  if grep -qF 'line\nbreak.txt' "$work/out" && grep -qF 'café.txt' "$work/out"; then ok; else
    fail "--separate --method $method: the labels do not show line\\nbreak.txt and café.txt"
  fi
done
status=0
"$quorvane" count "$(printf '\033]2;TITLE\a')" > /dev/null 2> "$work/err" || status=$?
printf 'quorvane: \\x1b]2;TITLE\\x07: No such file or directory\n' > "$work/expected"
same "a missing file named with an escape sequence is reported visibly" "$work/err" "$work/expected"
if [ "$status" = 1 ]; then ok; else fail "a missing file gave status $status, not 1"; fi

if [ "$large" -eq 1 ]; then
  section "one 200 MB line"
  size=$((200 * 1024 * 1024))
  line_case() {  # what, file
    local what=$1 file=$2 status=0
    timeout 300 /usr/bin/time -v -o "$work/time" "$quorvane" count "$file" > "$work/out" || status=$?
    if [ "$status" -ne 0 ]; then
      fail "$what: exited with status $status"
      return
    fi
    ok
    local peak words
    peak=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$work/time")
    echo "   $what: peak memory $((peak / 1024)) MB for a $((size / 1024 / 1024)) MB line," \
      "$(sed -n 's/^.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time") elapsed"
    if [ $((peak * 1024)) -lt $((3 * size)) ]; then ok; else fail "$what: peak memory $peak kB is not below 3 times the line"; fi
    words=$(wc -w < "$file")
    if [ "$(total "$work/out")" = "$words" ]; then ok; else fail "$what: total $(total "$work/out") is not $words"; fi
  }
  python3 - "$bad/line.txt" "$size" <<'EOF'
import sys
pattern = "The quick brown fox, jumps over the lazy dog; Müller ÉTÉ été ".encode("utf-8")
with open(sys.argv[1], "wb") as f:
    f.write(pattern * (int(sys.argv[2]) // len(pattern)))
EOF
  line_case "words on one line" "$bad/line.txt"
  rm -f "$bad/line.txt"
  { printf 'Ä'; head -c $((size - 2)) /dev/zero | tr '\0' 'X'; } > "$bad/word.txt"
  line_case "one word" "$bad/word.txt"
  rm -f "$bad/word.txt" "$work/out"
fi

end_section
echo "end-to-end: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
