#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# An installed copy, as `cmake --install` lays it out under a fresh prefix, run as a user runs
# it: it reads the shipped catalogue from share/vexor, keeps its settings and error log in
# the user's configuration folder, and prefers a newer catalogue put there.
#   installed_copy.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "installed copy: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
for f in bin/vexor share/vexor/device.ini share/vexor/vexor2.hlp share/vexor/ok.wav \
    share/applications/vexor.desktop share/icons/hicolor/scalable/apps/vexor.svg \
    share/man/man1/vexor.1.gz share/doc/vexor/copyright; do
    [ -f "$work/prefix/$f" ] || fail "$f was not installed"
done
zcat "$work/prefix/share/man/man1/vexor.1.gz" | grep -q 'simulate' || fail "the man page lacks the options"
# The sigrok decoder, where libsigrokdecode finds it.
decoders="$work/prefix/share/libsigrokdecode/decoders"
[ -f "$decoders/pic-icsp/pd.py" ] || fail "the sigrok decoder was not installed"
listed=$(SIGROKDECODE_DIR="$decoders" sigrok-cli -L 2>/dev/null)
grep -q '^ *pic-icsp ' <<<"$listed" || fail "sigrok-cli does not list pic-icsp"

gpasm -a inhx8m -o "$work/count.hex" "$source/examples/count_16f84a.asm" >/dev/null
mkdir "$work/home"
run() { # [PROGRAM FILE]
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_CONFIG_HOME HOME="$work/home" \
        "$work/prefix/bin/vexor" --simulate=16F84A --chip-file "$work/chip.hex" /Q /D:16F84A \
        /F:"${1:-$work/count.hex}" /W
}

run || fail "the programming run ended with status $?"
config="$work/home/.config/vexor"
[ -f "$config/vexor2.ini" ] || fail "no settings in $config"
[ ! -e "$work/prefix/bin/vexor2.ini" ] && [ ! -e "$work/prefix/share/vexor/vexor2.ini" ] ||
    fail "settings written beside the installed files"
srec_cmp "$work/count.hex" -intel -crop 0 0x4200 "$work/chip.hex" -intel -crop 0 0x4200 ||
    fail "the simulated chip does not hold the program"

# A newer catalogue in the settings folder wins; this one lacks the 16F84A.
grep -v '16F84A' "$work/prefix/share/vexor/device.ini" >"$config/device.ini"
touch -d '+1 hour' "$config/device.ini"
status=0
run || status=$?
[ "$status" -eq 2 ] || fail "a newer catalogue without the device gave status $status, not 2"
# An older one does not.
touch -d '-1 day' "$config/device.ini"
run || fail "an older catalogue in the settings folder was read (status $?)"

# The error log goes to the settings folder too.
status=0
run "$work/missing.hex" || status=$?
[ "$status" -eq 1 ] || fail "a missing program file gave status $status, not 1"
[ -f "$config/vexor2.err" ] || fail "no error log in $config"
