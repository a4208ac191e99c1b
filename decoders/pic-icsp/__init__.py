# SPDX-License-Identifier: GPL-3.0-or-later
##
## Vexor: the PIC in-circuit serial programming decoder.
##

'''
Microchip PIC in-circuit serial programming (ICSP), as the programming documents describe
it: the 12-bit and 14-bit cores' six-bit commands and 16-clock data frames, the enhanced
mid-range with its low-voltage "MCHP" key entry, and the PIC18 four-bit commands with their
16-bit operands.

Channels: CLOCK and DATA; optionally VDD, VPP (or MCLR) to see the entries into programming
mode, and DATA IN for what the host reads back when the capture is taken at the PC port.

Rows: the entry (VPP first, VDD first, the key sequence), each command by its name, the data
words, the address counter with its memory region, the cycles, and warnings where a wait is
shorter than the document asks (TDLY, TDIS, TPPDP, the low-voltage key's TENTH, the cycle
times, PIC18 P9, P10, P11).

Binary output (at the end of the capture): the memory the run wrote and the memory it read,
as Intel HEX in the standard layout of the family.
'''

from .pd import Decoder
