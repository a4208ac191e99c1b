# SPDX-License-Identifier: GPL-3.0-or-later
##
## Vexor: the PIC in-circuit serial programming decoder.
##
## The 12- and 14-bit cores (and the enhanced mid-range): six-bit commands, least significant
## bit first, the 16-clock data frames after the commands that carry one (a start bit, 14
## data bits, a stop bit), the part's address counter and write latches as its document
## describes them, and the waits the document asks between frames and for each cycle.
##

from .parts import (BEGIN, BULK_ERASE_DATA, BULK_ERASE_PROGRAM, INCREMENT, LOAD_CONFIG, LOAD_DATA,
                    LOAD_PROGRAM, NAMES, READ_DATA, READ_PROGRAM, READS, RESET_ADDRESS, ROW_ERASE, WITH_DATA)

A_COMMAND, A_WRITE, A_READ, A_ADDRESS, A_CYCLE = 2, 3, 4, 5, 6


def bits6(code):
    return format(code, '06b')


def time_text(us):
    if us >= 1000:
        return '%.4g ms' % (us / 1000.0)
    return '%.4g us' % us


class Icsp:
    '''One programming entry of a 12- or 14-bit part. out is the decoder: ann(), warn(),
    us(), and the memories written and read.'''

    def __init__(self, out, part, family):
        self.out = out
        self.part = part
        self.family = family
        self.names = dict(NAMES[family])
        self.names.update(part['names'])
        self.with_data = WITH_DATA[family]
        self.enhanced = family == 'enhanced-14-bit'
        self.core12 = family == '12-bit'
        self.blank = 0xFFF if self.core12 else 0x3FFF
        self.config_base = 0x8000 if self.enhanced else 0x2000
        self.pc = part['config_pc'] if self.core12 else 0
        self.at_entry = self.core12  # the 12-bit counter sits on the configuration word
        self.frame = []
        self.command = None      # the command whose data frame is coming
        self.command_es = None
        self.last_es = None      # the last fall of the last frame
        self.last_code = None
        self.latches = {}        # latch index -> word loaded since the last cycle
        self.data_latch = None
        self.last_load = None    # 'program' or 'data'
        self.pending = None      # a cycle waiting for its end
        self.address_ss = None   # where the counter took its present value
        self.ends = set(c['end'] for c in part['cycles'].values() if c['end'] is not None)

    # The part's memory map, by the address counter.
    def region(self, pc):
        if self.core12:
            words = self.part['program_words']
            if self.at_entry:
                return 'Configuration word', 0xFFF
            if pc < words:
                return 'Program memory', pc
            if pc < words + 4:
                return 'ID location %d' % (pc - words), pc
            if pc == words + 4 and self.part['doc'] == 'DS41227E':
                return 'Backup OSCCAL', pc
            return 'Configuration memory', pc
        base = self.config_base
        if pc < base:
            words = self.part['program_words']
            return 'Program memory', pc % words if words else pc
        offset = pc - base
        if self.enhanced:
            offset %= 0x200  # 8200h-FFFFh map to 8000h-81FFh (DS41390A Figure 3-1)
            pc = base + offset
        names = {0: 'ID location 0', 1: 'ID location 1', 2: 'ID location 2', 3: 'ID location 3', 6: 'Device ID'}
        if self.enhanced:
            names.update({7: 'Configuration word 1', 8: 'Configuration word 2', 9: 'Calibration word 1',
                          10: 'Calibration word 2'})
        else:
            names.update({7: 'Configuration word', 8: 'Configuration word 2'})
        return names.get(offset, 'Configuration memory'), pc

    def hex_word(self, pc):
        '''The word address of the counter's location in the standard HEX layout.'''
        name, address = self.region(pc)
        if self.core12 and name == 'Configuration word':
            return 0xFFF
        return address

    def data_address(self):
        size = self.part['data_bytes'] or 256
        return self.pc & (size - 1)

    def data_hex_word(self):
        return (0xF000 if self.enhanced else 0x2100) + self.data_address()

    def address_text(self):
        name, address = self.region(self.pc)
        return '%s %04Xh' % (name, address)

    def set_pc(self, pc, sample):
        if self.address_ss is not None and sample > self.address_ss:
            self.out.ann(self.address_ss, sample, A_ADDRESS, [self.address_text()])
        self.pc = pc
        self.address_ss = sample

    def increment(self, sample):
        if self.core12:
            wrap = 0x1000 if self.part['config_pc'] == 0xFFF else 2 * self.part['program_words']
            pc = 0 if self.at_entry else (self.pc + 1) % wrap
            self.at_entry = False
        elif self.enhanced:
            pc = 0 if self.pc == 0x7FFF else 0x8000 if self.pc == 0xFFFF else self.pc + 1
        else:
            pc = 0 if self.pc == 0x1FFF else 0x2000 if self.pc == 0x3FFF else self.pc + 1
        self.set_pc(pc, sample)

    # Bits, in the order they were clocked.
    def bit(self, b):
        if not self.frame and self.address_ss is None:
            self.address_ss = b.rise
        self.frame.append(b)
        if self.command is None and len(self.frame) == 6:
            self.command_done()
        elif self.command is not None and len(self.frame) == 16:
            self.data_done()

    def gap_check(self, ss, what):
        if self.last_es is None:
            return
        gap = self.out.us(self.last_es, ss)
        if gap is None:
            return
        tdly = self.part['tdly_us']
        if tdly is not None and gap < tdly:
            self.out.warn(self.last_es, ss, 'TDLY: %s %s after the last clock: %s asks %s' % (
                what, time_text(gap), self.part['refs'].get('tdly', self.part['doc']), time_text(tdly)))
        tdis = self.part['tdis_us']
        if tdis is not None and self.last_code in self.ends and gap < tdis:
            self.out.warn(self.last_es, ss, 'TDIS: the next command %s after End Programming: %s asks %s' % (
                time_text(gap), self.part['refs'].get('tdis', self.part['doc']), time_text(tdis)))

    def command_done(self):
        frame = self.frame
        self.frame = []
        code = 0
        for i, b in enumerate(frame):
            code |= b.data << i
        ss, es = frame[0].rise, frame[-1].fall
        self.resolve(ss, code)
        self.gap_check(ss, 'command ' + bits6(code))
        name = self.names.get(code)
        if name:
            self.out.ann(ss, es, A_COMMAND, ['%s (%s)' % (name[0], bits6(code)), '%s (%s)' % (name[1], bits6(code)),
                                              name[2]])
        else:
            self.out.ann(ss, es, A_COMMAND, ['Unknown command (%s)' % bits6(code), bits6(code)])
        if self.part['commands'] is not None and code not in self.part['commands']:
            self.out.warn(ss, es, 'command %s is not one %s lists' % (bits6(code), self.part['doc']))
        self.out.commands.append(code)
        self.last_es, self.last_code = es, code
        if code in self.with_data and (self.part['commands'] is None or code in self.part['commands']):
            self.command, self.command_es = code, es
            return
        self.execute(code, ss, es)

    def data_done(self):
        frame = self.frame
        self.frame = []
        code = self.command
        self.command = None
        ss, es = frame[0].rise, frame[-1].fall
        self.last_es = es
        gap = self.out.us(self.command_es, ss)
        tdly = self.part['tdly_us']
        if gap is not None and tdly is not None and gap < tdly:
            self.out.warn(self.command_es, ss, 'TDLY: data frame %s after command %s: %s asks %s' % (
                time_text(gap), bits6(code), self.part['refs'].get('tdly', self.part['doc']), time_text(tdly)))
        read = code in READS
        if read and frame[1].read is None:
            self.out.ann(ss, es, A_READ, ['Read: the answer is not in the capture (add DATA IN)', 'Read ?'])
            return
        value = 0
        for i, b in enumerate(frame[1:15]):
            value |= (b.read if read else b.data) << i
        value &= (1 << (12 if self.core12 else 14)) - 1
        if not read and (frame[0].data or frame[15].data):
            self.out.warn(ss, es, 'a data frame whose start or stop bit is not 0')
        if code == READ_DATA or code == LOAD_DATA:
            text = '%02Xh' % (value & 0xFF)
        else:
            text = '%0*Xh' % (3 if self.core12 else 4, value)
        if read:
            self.out.ann(ss, es, A_READ, ['Read ' + text, text])
        else:
            self.out.ann(ss, es, A_WRITE, ['Load ' + text, text])
        if code == LOAD_CONFIG:
            self.at_entry = False
            self.set_pc(self.config_base, es)
            self.load(value)
        elif code == LOAD_PROGRAM:
            self.load(value)
        elif code == LOAD_DATA:
            self.data_latch = value & 0xFF
            self.last_load = 'data'
        elif code == READ_PROGRAM:
            self.out.read.word(self.hex_word(self.pc), value)
        elif code == READ_DATA:
            self.out.read.word(self.data_hex_word(), value & 0xFF)

    def load(self, value):
        self.latches[self.pc & (self.part['latches'] - 1)] = value
        self.last_load = 'program'

    def execute(self, code, ss, es):
        if code == INCREMENT:
            self.increment(es)
            return
        if code == RESET_ADDRESS and self.enhanced:
            self.set_pc(0, es)
            return
        c = self.part['cycles'].get(code)
        if c is None:
            return
        data = self.last_load == 'data'
        minimum = c['us']
        if data and c['data_us'] is not None:
            minimum = c['data_us']
        elif c['config_us'] is not None and self.region(self.pc)[0].startswith('Configuration word'):
            minimum = c['config_us']
        erase = c['kind'] == 'erase'
        if self.enhanced and erase:
            self.erased(code)
        if code == BULK_ERASE_DATA and not self.core12:
            where = 'data memory'
        elif data and not erase:
            where = 'data EEPROM %02Xh' % self.data_address()
        else:
            where = self.address_text()
        previous = self.pending
        self.pending = {'code': code, 'cycle': c, 'es': es, 'min': minimum, 'erase': erase, 'data': data,
                        'where': where}
        if previous is not None and previous.get('merged'):
            # A bulk erase run by this Begin Programming: the erase's wait belongs to it.
            self.pending['min'] = max(minimum, previous['min'])
            self.pending['erase'] = True
            self.pending['where'] = previous['where']
            self.pending['ref'] = previous['cycle']['ref']
        if not self.pending['erase']:
            self.commit(c)

    def commit(self, c):
        '''The words the cycle writes: the loaded latches of the row the counter is in (one word
        on single-latch parts), or the data byte at the counter.'''
        if self.last_load == 'data':
            if self.data_latch is not None:
                word, value = self.data_hex_word(), self.data_latch
                if self.enhanced and c['kind'] == 'external':
                    # No erase before an externally timed write of the data memory (DS41390A 4.3.9).
                    value &= self.out.written.bytes.get(2 * word, 0xFF)
                self.out.written.word(word, value)
            self.data_latch = None
            return
        latches = self.part['latches']
        base = self.pc & ~(latches - 1)
        for index, value in self.latches.items():
            word = self.hex_word(base + index)
            if c['erase_first']:
                self.out.written.word(word, value)
            elif value != self.blank:
                # Programming without an erase can only clear bits.
                before = self.out.written.bytes
                old = before.get(2 * word, 0xFF) | before.get(2 * word + 1, 0xFF) << 8
                self.out.written.word(word, old & value)
        if latches > 1:
            self.latches = {}

    def erased(self, code):
        '''What an erase of the enhanced mid-range leaves blank of what the run wrote before
        (DS41390A and DS41360A 4.3.11 to 4.3.13; the data memory that a bulk erase of program
        memory also erases when it is protected, CPD = 0, is not known from the wire and is
        kept).'''
        config = self.pc >= self.config_base
        offset = (self.pc - self.config_base) % 0x200 if config else 0
        if code == BULK_ERASE_PROGRAM:
            def gone(word):
                return word < 0x8000 or word in (0x8007, 0x8008) or (config and offset <= 8 and word < 0x8004)
        elif code == BULK_ERASE_DATA:
            def gone(word):
                return 0xF000 <= word < 0xF100
        elif code == ROW_ERASE:
            row = self.hex_word(self.pc) & ~0x1F
            if config:
                def gone(word):
                    return offset <= 8 and 0x8000 <= word < 0x8004
            else:
                def gone(word):
                    return row <= word < row + 0x20
        else:
            return
        written = self.out.written.bytes
        for address in [a for a in written if gone(a // 2)]:
            del written[address]

    def resolve(self, end, code):
        '''The cycle before this command (or the end of the entry, code None) has ended.'''
        p = self.pending
        if p is None:
            return
        self.pending = None
        c = p['cycle']
        if p['erase'] and code == BEGIN and p['code'] != BEGIN:
            # The erase runs from the Begin Programming that follows it (or needs it).
            p['merged'] = True
            self.pending = p
            return
        if c['needs_begin'] and p['code'] != BEGIN:
            return  # an erase setup with no Begin Programming after it erases nothing
        us = self.out.us(p['es'], end)
        what = 'Erase' if p['erase'] else 'Data programming' if p['data'] else 'Programming'
        self.out.ann(p['es'], end, A_CYCLE, ['%s cycle %s at %s' % (what, bits6(p['code']), p['where']),
                                             '%s %s' % (what, bits6(p['code']))])
        if c['kind'] == 'external' and code is not None and code != c['end']:
            self.out.warn(p['es'], end, 'cycle %s not ended by End Programming %s' % (bits6(p['code']),
                                                                                      bits6(c['end'])))
        if us is None:
            return
        ref = p.get('ref', c['ref'])
        if us < p['min']:
            self.out.warn(p['es'], end, '%s cycle %s at %s lasted %s: %s asks at least %s' % (
                what, bits6(p['code']), p['where'], time_text(us), ref, time_text(p['min'])))
        elif c['max_us'] is not None and code == c['end'] and us > c['max_us']:
            self.out.warn(p['es'], end, '%s cycle %s at %s lasted %s: %s asks at most %s' % (
                what, bits6(p['code']), p['where'], time_text(us), ref, time_text(c['max_us'])))

    def finish(self, end):
        '''The entry ends (VPP off, VDD off, MCLR released).'''
        if self.frame or self.command is not None:
            ss = self.frame[0].rise if self.frame else self.command_es
            self.out.warn(ss, end, 'the entry ends inside a command or its data frame')
        self.resolve(end, None)
        if self.address_ss is not None and end > self.address_ss:
            self.out.ann(self.address_ss, end, A_ADDRESS, [self.address_text()])
