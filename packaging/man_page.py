#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the man page vexor.1 from the program's --help and --version, with the sections the
help has no place for (description, environment, files, examples, see also) written here.

The help's layout is read as the program prints it: a heading is a line at the left margin
ending in a colon; an item is a line indented by two blanks, its name up to a run of two
blanks (or the whole line, the text then following on the lines below); the lines indented
deeper continue the item; lines indented by six blanks inside an item are a list of their own
(the fault kinds of --sim-fault). The examples are the README's command-line examples and its
factory script.

The page's date is that of SOURCE_DATE_EPOCH when it is set, otherwise the date of the last
entry of the Debian changelog: the same sources give the same page.

usage: man_page.py PROGRAM README CHANGELOG OUTPUT
"""

import email.utils
import os
import re
import subprocess
import sys
import time


def run(program, option):
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        env.pop(name, None)
    return subprocess.run([program, option], check=True, capture_output=True, env=env).stdout.decode("utf-8")


def roff(text):
    """Text for a roff line: backslashes and the letters beyond ASCII as escapes."""
    text = text.replace("\\", "\\e")
    out = []
    for c in text:
        out.append(c if ord(c) < 128 else "\\[u%04X]" % ord(c))
    text = "".join(out)
    if text.startswith((".", "'")):
        text = "\\&" + text
    return text


def option_name(name):
    """An item's name in bold, its metavariables (upper case words) in italics, its hyphens
    minus signs, so that the name can be copied as typed."""
    parts = re.split(r"([A-Z][A-Z0-9_]+)", name)
    out = []
    for i, part in enumerate(parts):
        if not part:
            continue
        escaped = roff(part).replace("-", "\\-")
        out.append(("\\fI" if i % 2 == 1 else "\\fB") + escaped + "\\fR")
    return "".join(out)


def parse_help(text):
    """The help as [(heading, [(name, [text lines], [(kind, text)])])], after the usage lines."""
    lines = text.splitlines()
    sections = []
    item = None
    heading_done = True
    for line in lines[2:]:
        if not line.strip():
            item = None
            continue
        indent = len(line) - len(line.lstrip(" "))
        if indent == 0:
            # A heading that goes on over a second line ends with its colon there.
            if sections and not sections[-1][1] and not heading_done:
                sections[-1] = (sections[-1][0] + " " + line.rstrip(":"), [])
            else:
                sections.append((line.rstrip(":"), []))
            heading_done = line.endswith(":")
            item = None
            continue
        if not sections:
            continue
        items = sections[-1][1]
        stripped = line.strip()
        if indent == 2:
            parts = re.split(r"\s{2,}", stripped, maxsplit=1)
            item = (parts[0], [parts[1]] if len(parts) > 1 else [], [])
            items.append(item)
        elif item is not None and indent == 6:
            parts = re.split(r"\s{2,}", stripped, maxsplit=1)
            item[2].append((parts[0], parts[1] if len(parts) > 1 else ""))
        elif item is not None:
            item[1].append(stripped)
    return sections


def readme_examples(readme):
    """The README's fenced blocks of its command-line section after the first (the synopsis)."""
    text = open(readme, encoding="utf-8").read()
    start = text.find("## Command line")
    end = text.find("\n## ", start + 1)
    section = text[start:end if end > 0 else len(text)]
    return re.findall(r"```[a-z]*\n(.*?)```", section, re.S)[1:]


def page_date(changelog):
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if epoch:
        return time.strftime("%B %Y", time.gmtime(int(epoch)))
    for line in open(changelog, encoding="utf-8"):
        if line.startswith(" -- ") and "  " in line:
            stamp = email.utils.parsedate_to_datetime(line.rsplit("  ", 1)[1].strip())
            return stamp.strftime("%B %Y")
    return "January 1970"


DESCRIPTION = r"""
\fBvexor\fR drives a device programmer on a PC parallel port to program, read, verify,
blank-check and erase Microchip PIC microcontrollers (12-bit and 14-bit one-time-programmable
parts by pulse programming, 12-bit and 14-bit flash parts, PIC18) and 24-series I2C serial
EEPROMs. It works the programmer's data, clock, supply, programming-voltage and supply-step
lines bit by bit through the kernel's parallel-port driver (ppdev) and reads its one status
line.
.PP
Started with a display, it opens its main window: the device list, the program and
data-EEPROM lists with a word editor, the configuration panel, production mode (blank test at
VDD min, verify at VDD min and max) and serial numbering (SQTP). A running device operation
is ended at its next word or page by the window's Stop button or Escape, with the part
switched off.
.PP
With the batch switches it runs unattended: \fB/Q\fR writes a failure as one line to the error
log \fIvexor2.err\fR and ends with that line's exit status. Without a display the window is
not opened and the switches run as in quiet mode. SIGINT, SIGTERM, SIGHUP and SIGQUIT during a
device operation switch the programming voltage and then the supply off before the program ends
with 128 + N; SIGKILL cannot be caught, and may leave the part powered.
.PP
A built-in simulated programmer, whose chip models follow the makers' programming documents,
lets every operation run without hardware (\fB\-\-simulate\fR).
"""

ENVIRONMENT = r"""
.TP
.B XDG_CONFIG_HOME
The configuration folder of an installed copy is \fI$XDG_CONFIG_HOME/vexor\fR; when it is not
set, or not an absolute path, \fI$HOME/.config/vexor\fR.
.TP
.B HOME
The home folder: the configuration folder's default, and where the file dialogs open when the
last folder used is gone.
.TP
.BR DISPLAY ", " WAYLAND_DISPLAY ", " QT_QPA_PLATFORM
When none of them is set there is no display: the window is not opened and the batch switches
run unattended; a question the run meets then ends it with status 1 unless \fB\-\-yes\fR
answers it.
"""

FILES = r"""
.TP
.I $XDG_CONFIG_HOME/vexor/vexor2.ini
The settings: port, operating mode, device and last folder (\fB\-\-home\fR \fIDIR\fR puts them
in \fIDIR\fR).
.TP
.I $XDG_CONFIG_HOME/vexor/vexor2.err
The error log of unattended runs: one line, replaced at each failure.
.TP
.I /usr/share/vexor/device.ini
The device catalogue; a newer \fIdevice.ini\fR in the configuration folder is read in its
place. The same holds for the help file \fIvexor2.hlp\fR and the sound \fIok.wav\fR beside it.
.TP
.I /dev/parportN
The kernel's parallel ports (ppdev), chosen by the base address in
\fI/proc/sys/dev/parport/parportN/base\-addr\fR. The ppdev and parport_pc modules must be
loaded and the user must be in the \fBlp\fR group to open them:
.RS
.PP
.nf
sudo modprobe parport_pc ppdev
echo ppdev | sudo tee /etc/modules\-load.d/vexor.conf
sudo usermod \-aG lp "$USER"     # then log in again
.fi
.RE
.TP
.I PROGRAM.SQT
The serial file of a program file \fIPROGRAM.hex\fR, beside it (the name with its last three
characters replaced by SQT): four lines of one decimal number each, with CR LF line ends: the
number the next part gets (0 to 2147483647), the word address of the table where its least
significant byte goes, the number's size in bytes (1 to 8) and the increment added after each
part. Each part takes its number and moves the file on before it is written, so that copies of
the program may share the file.
.TP
.I $XDG_CONFIG_HOME/vexor/vexor\-record.csv
The production record (\fB\-\-record\fR \fIFILE\fR names another): a header line, then one CSV
line per device operation, appended whole under a lock. Its columns: time (ISO 8601 local time
with its offset), host, port (simulated, or the port's base address), device, file, checksum
(the image's program-memory checksum), mode (production or prototype), operation (program,
verify, read, blank, erase or fuses), serial (the number given or compared), result (OK, or
what went wrong), step and address (where it went wrong), status (the exit status of a quiet
run) and device_time (seconds of the programmer's clock).
"""

SEE_ALSO = r"""
.BR gpasm (1),
.BR srec_cat (1),
.BR sigrok\-cli (1),
.BR pulseview (1),
.BR modprobe (8),
.BR usermod (8)
"""


def write_page(program, readme, changelog):
    help_text = run(program, "--help")
    version = run(program, "--version").splitlines()[0]
    sections = parse_help(help_text)
    summary = help_text.splitlines()[1].rstrip(".")
    out = []
    out.append('.\\" The man page of vexor, written from its --help by packaging/man_page.py.')
    out.append('.TH VEXOR 1 "%s" "%s" "User Commands"' % (page_date(changelog), version))
    out.append(".SH NAME")
    out.append("vexor \\- " + roff(summary[0].lower() + summary[1:]))
    out.append(".SH SYNOPSIS")
    out.append(".B vexor")
    out.append("[\\fIOPTIONS\\fR] [\\fB/Q\\fR] [\\fB/D:\\fIDEVICE\\fR] [\\fB/F:\\fIFILE\\fR] [\\fB/W\\fR]")
    out.append(".SH DESCRIPTION")
    out.append(DESCRIPTION.strip())
    exit_status = None
    out.append(".SH OPTIONS")
    for heading, items in sections:
        if heading.lower().startswith("exit status"):
            exit_status = items
            continue
        # "Batch switches (each its own word, ...)": the name as the subsection, what the
        # parentheses say as its first paragraph.
        name, _, note = heading.partition(" (")
        out.append('.SS "%s"' % roff(name).replace('"', "\\(dq"))
        if note:
            note = note[:-1] if note.endswith(")") else note
            out.append(roff(note[0].upper() + note[1:] + "."))
        for name, text, sublist in items:
            out.append(".TP")
            out.append(", ".join(option_name(n.strip()) for n in name.split(", ")))
            out.append(roff(" ".join(text)))
            if sublist:
                out.append(".RS")
                for kind, kind_text in sublist:
                    out.append(".TP")
                    out.append(option_name(kind))
                    out.append(roff(kind_text))
                out.append(".RE")
    if exit_status is not None:
        out.append('.SH "EXIT STATUS"')
        for name, text, _ in exit_status:
            out.append(".TP")
            out.append("\\fB" + roff(name).replace("-", "\\-") + "\\fR")
            out.append(roff(" ".join(text)))
    out.append(".SH ENVIRONMENT")
    out.append(ENVIRONMENT.strip())
    out.append(".SH FILES")
    out.append(FILES.strip())
    examples = readme_examples(readme)
    if examples:
        out.append(".SH EXAMPLES")
        intros = [
            "Program and verify a simulated 16F84A, then read a simulated 16F877:",
            "A factory script that programs, verifies and serializes a batch of parts, one part per press of "
            "Enter, and stops at the first part that fails:",
        ]
        for i, block in enumerate(examples):
            out.append(".PP")
            out.append(roff(intros[i] if i < len(intros) else "Another example:"))
            out.append(".PP")
            out.append(".nf")
            out.append(".RS 4")
            for line in block.rstrip("\n").split("\n"):
                out.append(roff(line).replace("-", "\\-") if line else "")
            out.append(".RE")
            out.append(".fi")
    out.append('.SH "SEE ALSO"')
    out.append(SEE_ALSO.strip())
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__.strip().splitlines()[-1])
    program, readme, changelog, output = sys.argv[1:]
    page = write_page(program, readme, changelog)
    with open(output, "w", encoding="ascii") as f:
        f.write(page)


if __name__ == "__main__":
    main()
