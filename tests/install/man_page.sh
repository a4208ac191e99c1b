#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The man page as man shows it: every section there, the options and their lists where they
# belong, and every letter a letter (no "?" in place of an accented one), in a UTF-8 locale and
# in the C locale; groff has nothing to warn about.
#   man_page.sh PAGE
set -euo pipefail
page=$1
fail() { echo "man page: $*" >&2; exit 1; }
[ -f "$page" ] || fail "$page was not made"

render() { # LOCALE
    LC_ALL=$1 MANWIDTH=100 MANPAGER=cat man --warnings -l "$page" 2>"$work/warnings"
    if [ -s "$work/warnings" ]; then cat "$work/warnings" >&2; fail "groff warns in $1"; fi
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

render C.UTF-8 >"$work/utf8"
render C >"$work/c"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENVIRONMENT FILES EXAMPLES "SEE ALSO"; do
    grep -qx "$section" "$work/utf8" || fail "no $section section"
done
# EXIT STATUS is a section of its own, not a part of OPTIONS.
grep -q '^   Exit status' "$work/utf8" && fail "the exit statuses are a subsection"
grep -q 'Arquivo  *não  *encontrado' "$work/utf8" || fail "the Portuguese letters are not shown"
grep -q 'Erro  *de  *comparação  *de  *dados' "$work/utf8" || fail "the Portuguese letters are not shown"
for rendered in "$work/utf8" "$work/c"; do
    if grep -n '[[:alpha:]]?[[:alpha:]]\|??' "$rendered"; then fail "a ? stands in for a letter"; fi
done
# The fault kinds are a list under --sim-fault, indented below it; the two data-EEPROM switches
# one item with one sentence.
kind=$(grep -n '^ *empty-socket$' "$work/utf8" | head -n1)
[ -n "$kind" ] || fail "no fault kind empty-socket"
[ "$(sed 's/[^ ].*//' <<<"${kind#*:}" | wc -c)" -gt 10 ] || fail "the fault kinds stand as options"
grep -q -- '--data-eeprom, --no-data-eeprom$' "$work/utf8" || fail "the data-EEPROM switches are apart"
grep -q 'XDG_CONFIG_HOME' "$work/utf8" || fail "the configuration folder is not named"
grep -q 'batch.sh COUNT' "$work/utf8" || fail "no factory script"
sed -n '/^FILES$/,/^EXAMPLES$/p' "$work/utf8" >"$work/files"
grep -q 'four lines of one decimal number' "$work/files" || fail "the serial file's lines are not in FILES"
grep -q 'vexor-record.csv' "$work/files" || fail "the production record is not in FILES"
grep -q 'lp group' "$work/utf8" || fail "the lp group is not named"
