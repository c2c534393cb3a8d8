# shellcheck shell=bash
# Helpers for bench/run.sh: interleaved timing, medians, ratios and checks.
# Sourced, not run. Needs bash 5 (EPOCHREALTIME) and LC_ALL=C (a "." in it).

declare -a T_IDS=()
declare -A T_LABEL=() T_PREP=() T_CMD=() T_SAMPLES=() T_MEDIAN=() T_MIN=() T_MAX=()
declare -A T_CPU_SAMPLES=() T_CPU=()
T_ERRDIR=${T_ERRDIR:-/tmp}
FAILURES=0

# timing_add ID LABEL PREPARE COMMAND
# PREPARE runs untimed before every run of COMMAND (empty for none). Both are
# evaluated at run time, so they may refer to variables and arrays in quotes.
timing_add() {
    T_IDS+=("$1")
    T_LABEL[$1]=$2
    T_PREP[$1]=$3
    T_CMD[$1]=$4
    T_SAMPLES[$1]=""
    T_CPU_SAMPLES[$1]=""
}

timing_clear() {
    T_IDS=()
}

# children_cpu FILE: microseconds of user + system CPU time of all finished child
# processes, from the second line ("0m1.234s 0m0.056s") of `times` output in FILE
children_cpu() {
    awk 'NR == 2 { for (i = 1; i <= 2; i++) { split($i, p, /[ms]/); t += p[1] * 60 + p[2] }
                   printf "%d", t * 1000000 + 0.5 }' "$1"
}

# stats SAMPLES: "fastest median slowest" of space-separated whole numbers
stats() {
    tr ' ' '\n' <<<"$1" | grep . | sort -n |
        awk '{ v[NR] = $1 }
             END { m = NR % 2 ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2)
                   print v[1], m, v[NR] }'
}

# timing_run ROUNDS WARMUP
# Each round runs every registered command once, in turn, so changes in machine
# load during the run fall on all commands alike instead of on whichever ran then.
# Wall time is what the bars judge; CPU time (all processes of the command, from
# `times`, which needs no extra process) shows the work done, which other load on
# the machine disturbs far less.
timing_run() {
    local rounds=$1 warmup=$2 r id start end cpu
    for ((r = -warmup; r < rounds; r++)); do
        for id in "${T_IDS[@]}"; do
            if [ -n "${T_PREP[$id]}" ]; then
                eval "${T_PREP[$id]}"
            fi
            times >"$T_ERRDIR/cpu.before"
            start=${EPOCHREALTIME/./}
            if ! eval "${T_CMD[$id]}" 2>"$T_ERRDIR/$id.err"; then
                echo "benchmark command failed: ${T_LABEL[$id]}" >&2
                cat "$T_ERRDIR/$id.err" >&2
                return 1
            fi
            end=${EPOCHREALTIME/./}
            times >"$T_ERRDIR/cpu.after"
            if ((r >= 0)); then
                cpu=$(($(children_cpu "$T_ERRDIR/cpu.after") - $(children_cpu "$T_ERRDIR/cpu.before")))
                T_SAMPLES[$id]+="$((end - start)) "
                T_CPU_SAMPLES[$id]+="$cpu "
            fi
        done
    done
    for id in "${T_IDS[@]}"; do
        read -r "T_MIN[$id]" "T_MEDIAN[$id]" "T_MAX[$id]" < <(stats "${T_SAMPLES[$id]}")
        read -r _ "T_CPU[$id]" _ < <(stats "${T_CPU_SAMPLES[$id]}")
    done
}

# seconds US: microseconds as seconds with three decimals
seconds() {
    printf '%d.%03d' $(($1 / 1000000)) $(($1 % 1000000 / 1000))
}

timing_print() {
    local id
    printf '  %-44s %9s   %-16s %s\n' "command" "median" "fastest..slowest" "CPU (median)"
    for id in "${T_IDS[@]}"; do
        printf '  %-44s %7s s   %-16s %s s\n' "${T_LABEL[$id]}" "$(seconds "${T_MEDIAN[$id]}")" \
            "$(seconds "${T_MIN[$id]}")..$(seconds "${T_MAX[$id]}")" "$(seconds "${T_CPU[$id]}")"
    done
}

# verdict VALUE OP LIMIT: "met" or "NOT met" for VALUE OP LIMIT (OP is <= or >=)
verdict() {
    awk -v v="$1" -v op="$2" -v l="$3" \
        'BEGIN { ok = (op == "<=") ? v <= l : v >= l; print ok ? "met" : "NOT met" }'
}

ratio_header() { # TITLE
    printf '%-54s %8s %8s\n' "$1" "wall" "CPU"
}

# ratio_line LABEL NUMERATOR_ID DENOMINATOR_ID [OP LIMIT]
# Prints median(NUMERATOR) / median(DENOMINATOR) of wall and of CPU time and, with a
# bar, whether the wall-time ratio holds.
ratio_line() {
    local label=$1 r cpu bar=""
    r=$(awk -v a="${T_MEDIAN[$2]}" -v b="${T_MEDIAN[$3]}" 'BEGIN { printf "%.2f", a / b }')
    cpu=$(awk -v a="${T_CPU[$2]}" -v b="${T_CPU[$3]}" 'BEGIN { printf "%.2f", b ? a / b : 0 }')
    if [ $# -ge 5 ]; then
        bar="(bar: $4 $5)  $(verdict "$r" "$4" "$5")"
    fi
    printf '  %-52s %7sx %7sx   %s\n' "$label" "$r" "$cpu" "$bar"
}

# check LABEL COMMAND...: runs COMMAND quietly, prints ok/FAILED, counts failures.
check() {
    local label=$1
    shift
    if "$@" >/dev/null 2>&1; then
        printf '  ok      %s\n' "$label"
    else
        printf '  FAILED  %s\n' "$label"
        FAILURES=$((FAILURES + 1))
    fi
}

# Normal form for comparing tables: one "COUNT WORD" line per row, in output order.
# The aligned table has a caption line, then "word<pad>\tcount<pad>\t\r\n" rows.
rows_of_table() {
    tr -d '\r' <"$1" | awk 'NR > 1 { print $2, $1 }'
}
rows_of_uniq() {
    awk '{ print $1, $2 }' "$1"
}
rows_of_sqlite() {
    awk -F'|' '{ print $1, $2 }' "$1"
}

# caption_total TABLE: the number in the first line's "... Word Count: N" caption
caption_total() {
    head -n 1 "$1" | grep -o 'Word Count: [0-9]*' | grep -o '[0-9]*$'
}

# sum_of_counts ROWS: the sum of the first column of "COUNT WORD" lines
sum_of_counts() {
    awk '{ s += $1 } END { print s + 0 }' "$1"
}

# finish_checks: the closing lines of a benchmark; exits 1 when a check failed, else 0.
finish_checks() {
    echo "Load average at the end: $(cut -d' ' -f1-3 /proc/loadavg) (other work on the machine slows wall times)"
    if ((FAILURES > 0)); then
        echo "$FAILURES check(s) FAILED"
        exit 1
    fi
    echo "All checks passed."
}
