#!/usr/bin/env bash
# What the package tells users about the program agrees with the program: the manual
# page formats without a warning and names every option of `quorvane count --help`,
# as the bash completion offers them; the AppStream metainfo is valid; both name the
# program's version.
#
# usage: check-documentation.sh QUORVANE SOURCE_DIR
set -euo pipefail

quorvane=$1
source_dir=$2
manual=$source_dir/docs/quorvane.1
completion=$source_dir/assets/quorvane.bash-completion
metainfo=$source_dir/assets/com.example.Quorvane.metainfo.xml

failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' man --warnings -E UTF-8 -l -Tutf8 -Z "$manual" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man --warnings on quorvane.1: $warnings"

appstreamcli validate --no-net "$metainfo" >/dev/null || fail "appstreamcli validate: $(appstreamcli validate --no-net "$metainfo")"

options=$("$quorvane" count --help | grep -oE '^  (-[a-z], )?--[a-z-]+' | grep -oE -- '--?[a-z-]+')
[ -n "$options" ] || fail "no options found in quorvane count --help"
manual_text=$(sed 's/\\-/-/g' "$manual")
offered=$(tr '\n' ' ' <"$completion" | grep -oE "compgen -W '--[^']*'" | tr -d =)
for option in $options; do
    grep -qwe "$option" <<<"$manual_text" || fail "quorvane.1 does not name $option"
    grep -qwe "$option" <<<"$offered" || fail "the bash completion does not offer $option"
done

version=$("$quorvane" --version | cut -d' ' -f2)
grep -q "^\.TH QUORVANE 1 [0-9-]* \"Quorvane $version\"" "$manual" || fail "quorvane.1 is not for version $version"
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1)
[ "$newest" = "<release version=\"$version\"" ] || fail "the metainfo's newest release is not $version: $newest"

exit "$failed"
