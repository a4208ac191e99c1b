# SPDX-License-Identifier: GPL-3.0-or-later
##
## Vexor: the PIC in-circuit serial programming decoder.
##
## PIC18 parts (DS39576B): four-bit commands and their 16-bit operands, least significant bit
## first; the core instructions that set the table pointer, the data EEPROM address and data
## and EECON1 followed through; the table writes gathered in the write buffers until a
## start-programming write; the programming hold (P9, P10), the bulk erase (P11) and the data
## EEPROM writes (P11 or a poll of WR) measured.
##

from .parts import NAMES

A_COMMAND, A_WRITE, A_READ, A_ADDRESS, A_CYCLE = 2, 3, 4, 5, 6

CORE, SHIFT_OUT = 0x0, 0x2
TABLE_READS = (0x8, 0x9, 0xA, 0xB)
TABLE_WRITE, TABLE_WRITE_INC2, TABLE_WRITE_DEC2, TABLE_WRITE_START = 0xC, 0xD, 0xE, 0xF

# Special function registers the programming sequences use (DS39576B Tables 3-2 to 4-2).
SFR = {0xF5: 'TABLAT', 0xF6: 'TBLPTRL', 0xF7: 'TBLPTRH', 0xF8: 'TBLPTRU', 0xA6: 'EECON1', 0xA7: 'EECON2',
       0xA8: 'EEDATA', 0xA9: 'EEADR', 0xAA: 'EEADRH'}
EECON1_BITS = {7: 'EEPGD', 6: 'CFGS', 4: 'FREE', 2: 'WREN', 1: 'WR', 0: 'RD'}
ERASE_CONTROL = 0x3C0004
DATA_EEPROM = 0xF00000  # where the HEX file holds the data EEPROM


def time_text(us):
    if us >= 1000:
        return '%.4g ms' % (us / 1000.0)
    return '%.4g us' % us


def register(f):
    return SFR.get(f, '%02Xh' % f)


def disassemble(op):
    '''The core instructions of the programming sequences, by their mnemonics.'''
    hi, f = op >> 8, op & 0xFF
    if op == 0:
        return 'NOP'
    if hi == 0x0E:
        return 'MOVLW %02Xh' % f
    if hi == 0x6E:
        return 'MOVWF ' + register(f)
    if hi == 0x6A:
        return 'CLRF ' + register(f)
    if hi == 0x2A:
        return 'INCF ' + register(f)
    if hi == 0x50:
        return 'MOVF %s, W' % register(f)
    if op >> 12 in (0x8, 0x9) and (op >> 8) & 1 == 0:
        b = (op >> 9) & 7
        name = EECON1_BITS.get(b, str(b)) if f == 0xA6 else str(b)
        return '%s %s, %s' % ('BSF' if op >> 12 == 0x8 else 'BCF', register(f), name)
    if hi == 0xEF:
        return 'GOTO (first word)'
    if op >> 12 == 0xF:
        return 'GOTO (second word)'
    return None


class Pic18:
    def __init__(self, out, part):
        self.out = out
        self.part = part
        self.names = NAMES['pic18']
        self.frame = []
        self.code = None          # the command whose operand is coming
        self.command_frame = None
        self.last_es = None
        self.wreg = 0
        self.tblptr = 0
        self.regs = {0xA6: 0, 0xA8: 0, 0xA9: 0, 0xAA: 0, 0xF5: 0}
        self.tablat_from = None    # what was moved into TABLAT last: 'EEDATA' or 'EECON1'
        self.buffer = {}           # table writes waiting for a start-programming write
        self.hold_after = None     # the start-programming write that the next NOP holds for
        self.erase = None          # a bulk erase: its start once the NOP after it has begun
        self.ee_write = None       # a data EEPROM write not yet polled to its end
        self.p10_from = None       # the fall of a programming hold, and where it programmed
        self.wreg_from = None      # the register the last MOVF read into W

    def us(self, a, b):
        return self.out.us(a, b)

    def bit(self, b):
        self.frame.append(b)
        if self.code is None and len(self.frame) == 4:
            self.command_done()
        elif self.code is not None and len(self.frame) == 16:
            self.operand_done()

    def command_done(self):
        frame = self.frame
        self.frame = []
        code = 0
        for i, b in enumerate(frame):
            code |= b.data << i
        ss, es = frame[0].rise, frame[-1].fall
        tdly = self.part['tdly_us']
        if self.last_es is not None:
            gap = self.us(self.last_es, ss)
            if gap is not None and tdly is not None and gap < tdly:
                self.out.warn(self.last_es, ss, 'P5A: command %s after the last operand: %s asks %s' % (
                    format(code, '04b'), self.part['refs'].get('tdly', self.part['doc']), time_text(tdly)))
        name = self.names[code] if code in self.names else ('Unknown command', '?', '?')
        self.out.ann(ss, es, A_COMMAND, ['%s (%s)' % (name[0], format(code, '04b')),
                                         '%s (%s)' % (name[1], format(code, '04b')), name[2]])
        if code not in self.names:
            self.out.warn(ss, es, 'four-bit command %s is not one %s lists' % (format(code, '04b'), self.part['doc']))
        self.out.commands.append(code)
        self.code = code
        self.command_frame = frame
        self.check_hold(code, frame)
        if self.erase is not None and self.erase['start'] is None and code == CORE:
            # The erase starts on the falling edge of the fourth clock after the write.
            self.erase['start'] = frame[3].fall
        elif self.erase is not None and self.erase['start'] is not None and code != CORE:
            self.erase_done(ss)

    def check_hold(self, code, frame):
        start = self.hold_after
        if start is None:
            return
        self.hold_after = None
        fourth = frame[3]
        if code != CORE:
            self.out.warn(frame[0].rise, fourth.fall, 'a start-programming write not followed by the NOP hold')
            return
        high = self.us(fourth.rise, fourth.fall)
        self.out.ann(fourth.rise, fourth.fall, A_CYCLE, ['Programming hold at %s' % start, 'Hold'])
        p9 = self.part.get('p9_us')
        if high is not None and p9 is not None and high < p9:
            self.out.warn(fourth.rise, fourth.fall, 'P9: programming hold at %s %s: %s asks %s' % (
                start, time_text(high), self.part['refs'].get('p9', self.part['doc']), time_text(p9)))
        self.p10_from = (fourth.fall, start)

    def operand_done(self):
        frame = self.frame
        self.frame = []
        code = self.code
        self.code = None
        ss, es = frame[0].rise, frame[-1].fall
        self.last_es = es
        p10 = self.p10_from
        if p10 is not None:
            self.p10_from = None
            low = self.us(p10[0], ss)
            minimum = self.part.get('p10_us')
            if low is not None and minimum is not None and low < minimum:
                self.out.warn(p10[0], ss, 'P10: clock low %s after the hold at %s: %s asks %s' % (
                    time_text(low), p10[1], self.part['refs'].get('p10', self.part['doc']), time_text(minimum)))
        operand = 0
        for i, b in enumerate(frame):
            operand |= b.data << i
        if code in TABLE_READS or code == SHIFT_OUT:
            self.read(code, frame, ss, es)
        elif code == CORE:
            self.core(operand, ss, es)
        else:
            self.table_write(code, operand, ss, es)
        if self.erase is not None and self.erase['start'] is not None and code == CORE and operand != 0:
            self.erase_done(self.command_frame[0].rise)

    def where(self, address):
        if address < 0x200000:
            return 'Program memory %06Xh' % address
        if address < 0x200008:
            return 'ID location %06Xh' % address
        if 0x300000 <= address < 0x300010:
            return 'Configuration %06Xh' % address
        if address >= 0x3FFFFE:
            return 'Device ID %06Xh' % address
        if 0x3C0000 <= address < 0x3C0010:
            return 'Programming control %06Xh' % address
        return 'Address %06Xh' % address

    def read(self, code, frame, ss, es):
        value = 0
        known = True
        for i, b in enumerate(frame[8:]):
            if b.read is None:
                known = False
                break
            value |= b.read << i
        if code == SHIFT_OUT:
            source = self.tablat_from
            address = (self.regs[0xAA] << 8) | self.regs[0xA9]
            if source == 'EEDATA':
                self.out.ann(ss, es, A_ADDRESS, ['Data EEPROM %02Xh' % address])
                if known:
                    self.out.read.byte(DATA_EEPROM + address, value)
            elif source == 'EECON1' and self.ee_write is not None:
                self.ee_write['polled'] = True
            self.out.ann(ss, es, A_READ, ['Shift out %02Xh' % value if known else 'Shift out ?'])
            return
        if code == 0xB:
            self.tblptr = (self.tblptr + 1) & 0x3FFFFF
        self.out.ann(ss, es, A_ADDRESS, [self.where(self.tblptr)])
        self.out.ann(ss, es, A_READ, ['Read %02Xh' % value if known else 'Read: the answer is not in the capture',
                                      '%02Xh' % value if known else '?'])
        if known:
            self.out.read.byte(self.tblptr, value)
        if code == 0x9:
            self.tblptr = (self.tblptr + 1) & 0x3FFFFF
        elif code == 0xA:
            self.tblptr = (self.tblptr - 1) & 0x3FFFFF

    def core(self, op, ss, es):
        text = disassemble(op)
        self.out.ann(ss, es, A_WRITE, ['%04Xh %s' % (op, text) if text else '%04Xh' % op, '%04Xh' % op])
        hi, f = op >> 8, op & 0xFF
        if hi == 0x0E:
            self.wreg = f
        elif hi == 0x6E:
            self.set_register(f, self.wreg, es)
        elif hi == 0x6A:
            self.set_register(f, 0, es)
        elif hi == 0x2A:
            self.set_register(f, (self.get_register(f) + 1) & 0xFF, es)
        elif hi == 0x50:
            self.wreg = self.get_register(f)
            self.wreg_from = register(f)
        elif op >> 12 in (0x8, 0x9) and (op >> 8) & 1 == 0:
            b = (op >> 9) & 7
            value = self.get_register(f)
            value = value | (1 << b) if op >> 12 == 0x8 else value & ~(1 << b)
            self.set_register(f, value, es)
            if f == 0xA6 and op >> 12 == 0x8 and b == 1:
                self.ee_write_started(es)

    def get_register(self, f):
        if f == 0xF6:
            return self.tblptr & 0xFF
        if f == 0xF7:
            return (self.tblptr >> 8) & 0xFF
        if f == 0xF8:
            return (self.tblptr >> 16) & 0x3F
        return self.regs.get(f, 0)

    def set_register(self, f, value, es):
        if f == 0xF6:
            self.tblptr = (self.tblptr & 0x3FFF00) | value
        elif f == 0xF7:
            self.tblptr = (self.tblptr & 0x3F00FF) | value << 8
        elif f == 0xF8:
            self.tblptr = (self.tblptr & 0x00FFFF) | (value & 0x3F) << 16
        else:
            self.regs[f] = value
        if f == 0xF5:
            self.tablat_from = self.wreg_from

    def ee_write_started(self, es):
        eecon1 = self.regs[0xA6]
        if eecon1 & 0xC0:
            return  # EEPGD or CFGS: not the data EEPROM
        self.ee_done(es)
        address = (self.regs[0xAA] << 8) | self.regs[0xA9]
        self.out.written.byte(DATA_EEPROM + address, self.regs[0xA8])
        self.out.ann(es, es, A_ADDRESS, ['Data EEPROM %02Xh' % address])
        self.ee_write = {'start': es, 'address': address, 'polled': False}

    def ee_done(self, now):
        '''Something that needs the last data EEPROM write finished is on the wire.'''
        w = self.ee_write
        if w is None:
            return
        self.ee_write = None
        us = self.us(w['start'], now)
        p11 = self.part.get('p11_us')
        self.out.ann(w['start'], now, A_CYCLE, ['Data EEPROM write at %02Xh' % w['address'], 'EE write'])
        if not w['polled'] and us is not None and p11 is not None and us < p11:
            self.out.warn(w['start'], now, 'P11: data EEPROM write at %02Xh cut after %s and never polled: %s asks %s' % (
                w['address'], time_text(us), self.part['refs'].get('p11', self.part['doc']), time_text(p11)))

    def table_write(self, code, operand, ss, es):
        lo, hi = operand & 0xFF, operand >> 8
        address = self.tblptr
        self.out.ann(ss, es, A_ADDRESS, [self.where(address)])
        self.out.ann(ss, es, A_WRITE, ['Write %04Xh' % operand, '%04Xh' % operand])
        self.ee_done(ss)
        if 0x3C0000 <= address < 0x3C0010:
            if address == ERASE_CONTROL and code == TABLE_WRITE:
                self.erase = {'start': None, 'option': lo, 'write_es': es}
        elif address >= 0x300000:
            self.buffer[address] = hi if address & 1 else lo
        else:
            self.buffer[address & ~1] = lo
            self.buffer[(address & ~1) + 1] = hi
        if code == TABLE_WRITE_START:
            for a, v in self.buffer.items():
                self.out.written.byte(a, v)
            self.buffer = {}
            self.hold_after = '%06Xh' % address
        elif code == TABLE_WRITE_INC2:
            self.tblptr = (self.tblptr + 2) & 0x3FFFFF
        elif code == TABLE_WRITE_DEC2:
            self.tblptr = (self.tblptr - 2) & 0x3FFFFF

    def erase_done(self, end):
        e = self.erase
        self.erase = None
        if e['start'] is None:
            return
        us = self.us(e['start'], end)
        self.out.ann(e['start'], end, A_CYCLE, ['Bulk erase %02Xh' % e['option'], 'Erase'])
        p11, p10 = self.part.get('p11_us'), self.part.get('p10_us')
        if us is not None and p11 is not None and us < p11 + (p10 or 0):
            self.out.warn(e['start'], end, 'P11: bulk erase %02Xh held %s: %s asks P11 + P10, %s' % (
                e['option'], time_text(us), self.part['refs'].get('p11', self.part['doc']),
                time_text(p11 + (p10 or 0))))

    def finish(self, end):
        if self.frame or self.code is not None:
            self.out.warn(self.frame[0].rise if self.frame else end, end,
                          'the entry ends inside a four-bit command or its operand')
        if self.erase is not None:
            self.erase_done(end)
        self.ee_done(end)
