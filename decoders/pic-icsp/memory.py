# SPDX-License-Identifier: GPL-3.0-or-later
##
## Vexor: the PIC in-circuit serial programming decoder.
##
## The memory a run wrote or read, kept in the standard HEX layout of each family and written
## out as Intel HEX: the 12- and 14-bit parts by word address x 2, two bytes a word, low byte
## first (configuration memory from 2000h words at 4000h, the 12-bit configuration word at
## word FFFh, data EEPROM one byte a word from word 2100h, or 1E000h bytes on the enhanced
## mid-range), PIC18 parts by byte address (data EEPROM at F00000h).
##


class Memory:
    def __init__(self):
        self.bytes = {}

    def word(self, word_address, value):
        self.bytes[2 * word_address] = value & 0xFF
        self.bytes[2 * word_address + 1] = (value >> 8) & 0xFF

    def byte(self, address, value):
        self.bytes[address] = value & 0xFF

    def intel_hex(self):
        '''The bytes as Intel HEX: data records of up to 16 consecutive bytes, an extended
        linear address record where the upper 16 bits change, and the end record.'''
        lines = []
        upper = 0
        run = []
        start = None

        def flush():
            if not run:
                return
            low = start & 0xFFFF
            record = [len(run), low >> 8, low & 0xFF, 0] + run
            lines.append(':' + ''.join('%02X' % b for b in record) + '%02X' % (-sum(record) & 0xFF))

        for address in sorted(self.bytes):
            if address >> 16 != upper:
                flush()
                run, start = [], None
                upper = address >> 16
                record = [2, 0, 0, 4, upper >> 8, upper & 0xFF]
                lines.append(':' + ''.join('%02X' % b for b in record) + '%02X' % (-sum(record) & 0xFF))
            if start is None or address != start + len(run) or len(run) == 16:
                flush()
                run, start = [], address
            run.append(self.bytes[address])
        flush()
        lines.append(':00000001FF')
        return ('\n'.join(lines) + '\n').encode('ascii')
