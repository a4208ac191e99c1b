# SPDX-License-Identifier: GPL-3.0-or-later
##
## Vexor: the PIC in-circuit serial programming decoder.
##
## The lines of a PIC programming run (CLOCK, DATA, and where they are probed VDD, VPP and
## MCLR), captured at the part's socket or at the programmer's PC port: the entries into
## programming mode (VPP first, VDD first, or the low-voltage key sequence), each command by
## its document's name, the data words, the address counter with its memory region, the
## cycles and the waits the documents ask, and at the end of the capture the memory the run
## wrote and read as Intel HEX.
##

import sigrokdecode as srd

from .icsp import Icsp
from .memory import Memory
from .parts import FAMILIES, KEY, PART_LIST, PARTS, generic
from .pic18 import Pic18

A_ENTRY, A_KEY, A_COMMAND, A_WRITE, A_READ, A_ADDRESS, A_CYCLE, A_WARNING, A_BIT = range(9)
CLK, DATA, VDD, VPP, MCLR, DATA_IN = range(6)


class Bit:
    __slots__ = ('rise', 'fall', 'data', 'read')

    def __init__(self, rise, fall, data, read):
        self.rise, self.fall, self.data, self.read = rise, fall, data, read


def time_text(us):
    if us >= 1000:
        return '%.4g ms' % (us / 1000.0)
    return '%.4g us' % us


def reverse32(v):
    return int(format(v, '032b')[::-1], 2)


class Decoder(srd.Decoder):
    api_version = 3
    id = 'pic-icsp'
    name = 'PIC ICSP'
    longname = 'Microchip PIC in-circuit serial programming'
    desc = 'PIC 12-bit, 14-bit, enhanced 14-bit and PIC18 programming (ICSP).'
    license = 'gplv3+'
    inputs = ['logic']
    outputs = []
    tags = ['Debug/trace']
    channels = (
        {'id': 'clk', 'name': 'CLOCK', 'desc': 'ICSP clock (ICSPCLK, PGC)'},
        {'id': 'data', 'name': 'DATA', 'desc': 'ICSP data (ICSPDAT, PGD)'},
    )
    optional_channels = (
        {'id': 'vdd', 'name': 'VDD', 'desc': 'Supply switched on'},
        {'id': 'vpp', 'name': 'VPP', 'desc': 'Programming voltage switched on'},
        {'id': 'mclr', 'name': 'MCLR', 'desc': 'MCLR pin level (the low-voltage entry holds it low)'},
        {'id': 'data_in', 'name': 'DATA IN', 'desc': 'Data as the host reads it (the port\'s status input)'},
    )
    options = (
        {'id': 'family', 'desc': 'Family (enhanced-14-bit: low-voltage "MCHP" key entry)', 'default': '14-bit',
         'values': FAMILIES},
        {'id': 'part', 'desc': 'Part (its document\'s timing and memory map)', 'default': 'any',
         'values': ('any',) + tuple(p['name'] for p in PART_LIST)},
        {'id': 'capture', 'desc': 'Captured at', 'default': 'socket', 'values': ('socket', 'pc-port')},
        {'id': 'vdd_polarity', 'desc': 'VDD on when (auto: high at the socket, low at the port)',
         'default': 'auto', 'values': ('auto', 'high', 'low')},
        {'id': 'vpp_polarity', 'desc': 'VPP on when (auto: high at the socket, low at the port)',
         'default': 'auto', 'values': ('auto', 'high', 'low')},
    )
    annotations = (
        ('entry', 'Entry and exit'),
        ('key', 'Key sequence'),
        ('command', 'Command'),
        ('data-write', 'Data written'),
        ('data-read', 'Data read'),
        ('address', 'Address'),
        ('cycle', 'Cycle'),
        ('warning', 'Warning'),
        ('bit', 'Bit'),
    )
    annotation_rows = (
        ('bits', 'Bits', (A_BIT,)),
        ('entries', 'Entry', (A_ENTRY, A_KEY)),
        ('commands', 'Commands', (A_COMMAND,)),
        ('data', 'Data', (A_WRITE, A_READ)),
        ('addresses', 'Address', (A_ADDRESS,)),
        ('cycles', 'Cycles', (A_CYCLE,)),
        ('warnings', 'Warnings', (A_WARNING,)),
    )
    binary = (
        ('written', 'Memory written (Intel HEX)'),
        ('read', 'Memory read (Intel HEX)'),
    )

    def __init__(self):
        self.reset()

    def reset(self):
        self.samplerate = None
        self.written = Memory()
        self.read = Memory()
        self.commands = []
        self.session = None
        self.mode = None
        self.timing_told = False

    def metadata(self, key, value):
        if key == srd.SRD_CONF_SAMPLERATE:
            self.samplerate = value

    def start(self):
        self.out_ann = self.register(srd.OUTPUT_ANN)
        self.out_binary = self.register(srd.OUTPUT_BINARY)
        name = self.options['part']
        if name != 'any':
            self.part = PARTS[name]
            self.family = self.part['family']
        else:
            self.family = self.options['family']
            self.part = generic(self.family)
        port = self.options['capture'] == 'pc-port'
        self.vdd_on = 0 if self.options['vdd_polarity'] == 'low' or (
            self.options['vdd_polarity'] == 'auto' and port) else 1
        self.vpp_on = 0 if self.options['vpp_polarity'] == 'low' or (
            self.options['vpp_polarity'] == 'auto' and port) else 1
        self.port = port

    # What the protocol classes call.
    def ann(self, ss, es, cls, texts):
        self.put(ss, es, self.out_ann, [cls, texts])

    def warn(self, ss, es, text):
        self.put(ss, es, self.out_ann, [A_WARNING, ['Warning: ' + text, text, 'W']])

    def us(self, a, b):
        if not self.samplerate:
            if not self.timing_told:
                self.timing_told = True
                self.warn(a, b, 'no samplerate: the waits are not checked')
            return None
        return (b - a) * 1e6 / self.samplerate

    # Programming mode.
    def enter(self, sample, how):
        self.mode = how
        if self.family == 'pic18':
            self.session = Pic18(self, self.part)
        else:
            self.session = Icsp(self, self.part, self.family)
        self.entry_sample = sample
        self.first_clock = True

    def leave(self, sample, why):
        if self.session is not None:
            self.session.finish(sample)
        self.ann(sample, sample, A_ENTRY, ['Exit: ' + why, 'Exit'])
        self.session = None
        self.mode = None

    def doc(self, key):
        return self.part['refs'].get(key, self.part['doc'])

    def vpp_rose(self, sample):
        '''VPP (or MCLR at the high voltage) switched on.'''
        if self.have_vdd and self.vdd == 1:
            self.ann(self.vdd_since, sample, A_ENTRY, ['VDD-first entry', 'VDD first'])
            if self.part['entry'] == 'vpp-first':
                self.warn(self.vdd_since, sample, 'VDD-first entry: %s asks VPP first' % self.doc('entry'))
            self.enter(sample, 'hv')
        elif self.have_vdd:
            self.vpp_since = sample
            self.enter(sample, 'hv')
            self.waiting_vdd = True
        else:
            self.ann(sample, sample, A_ENTRY, ['VPP on (VDD not captured)', 'VPP on'])
            self.enter(sample, 'hv')

    def vdd_rose(self, sample):
        self.vdd_since = sample
        self.key_bits = []
        self.key_done = None
        if self.family == 'enhanced-14-bit' and not (self.have_mclr and self.mclr):
            self.lvp_from = (sample, 'VDD on')
        if self.mode == 'hv' and getattr(self, 'waiting_vdd', False):
            self.waiting_vdd = False
            self.ann(self.vpp_since, sample, A_ENTRY, ['VPP-first entry', 'VPP first'])
            if self.part['entry'] == 'vdd-first':
                self.warn(self.vpp_since, sample, 'VPP-first entry: %s asks VDD first' % self.doc('entry'))
            hold = self.us(self.vpp_since, sample)
            tppdp = self.part['tppdp_us']
            if hold is not None and tppdp is not None and hold < tppdp:
                self.warn(self.vpp_since, sample, 'TPPDP: VDD %s after VPP: %s asks %s' % (
                    time_text(hold), self.doc('tppdp'), time_text(tppdp)))
            if self.part['thld0_from'] != 'vpp':
                self.entry_sample = sample

    def clock_rose(self, sample):
        if self.session is None and self.lvp_from is not None:
            self.key_hold(sample)
        if self.session is None or not self.first_clock:
            return
        self.first_clock = False
        if self.mode != 'hv':
            return
        hold = self.us(self.entry_sample, sample)
        thld = self.part['thld0_us']
        if hold is not None and thld is not None and hold < thld:
            self.warn(self.entry_sample, sample, 'the first clock %s after the entry: %s asks %s' % (
                time_text(hold), self.doc('thld0'), time_text(thld)))

    def key_hold(self, sample):
        '''The first clock of the low-voltage entry, TENTH after VDD came on or MCLR went low
        (DS41390A Figures 8-9, 8-10); the hold is not known when the capture starts with both.'''
        since, what = self.lvp_from
        self.lvp_from = None
        hold = self.us(since, sample)
        tenth = self.part['thld0_us']
        if hold is not None and tenth is not None and hold < tenth:
            self.warn(since, sample, 'TENTH: the first clock %s after %s: %s asks %s' % (
                time_text(hold), what, self.doc('thld0'), time_text(tenth)))

    def key_bit(self, b):
        '''The low-voltage entry: 32 bits of key, least significant first, then one clock
        more (DS41390A 4.2, Figure 8-9).'''
        if self.key_done is not None:
            self.ann(self.key_done, b.fall, A_KEY, ['Key sequence MCHP', 'MCHP', 'K'])
            self.key_done = None
            self.enter(b.fall, 'lvp')
            self.first_clock = False
            return
        self.key_bits.append(b)
        if len(self.key_bits) > 32:
            self.key_bits.pop(0)
        if len(self.key_bits) < 32:
            return
        value = 0
        for i, k in enumerate(self.key_bits):
            value |= k.data << i
        if value == KEY:
            self.key_done = self.key_bits[0].rise
            self.key_bits = []
        elif reverse32(value) == KEY:
            self.warn(self.key_bits[0].rise, b.fall, 'the key sent most significant bit first: %s asks the '
                      'least significant first; the part stays out of programming mode' % self.doc('key'))
            self.key_bits = []

    def bit(self, rise, fall, data, data_in):
        read = data_in if data_in is not None else (None if self.port else data)
        b = Bit(rise, fall, data, read)
        self.ann(rise, fall, A_BIT, ['%d' % data])
        if self.session is not None:
            self.session.bit(b)
        elif self.family == 'enhanced-14-bit' and self.lvp_possible():
            self.key_bit(b)

    def lvp_possible(self):
        if self.have_vdd and self.vdd != 1:
            return False
        if self.have_mclr and self.mclr != 0:
            return False
        return True

    def powered_by(self):
        '''How programming mode is entered with the channels there are.'''
        if self.have_vpp:
            return 'vpp'
        if self.have_mclr and self.family != 'enhanced-14-bit':
            return 'mclr'
        return None

    def finish(self):
        if self.session is not None:
            self.leave(self.samplenum, 'end of the capture')
        self.put(0, self.samplenum, self.out_binary, [0, self.written.intel_hex()])
        self.put(0, self.samplenum, self.out_binary, [1, self.read.intel_hex()])

    def decode(self):
        self.have_vdd = self.has_channel(VDD)
        self.have_vpp = self.has_channel(VPP)
        self.have_mclr = self.has_channel(MCLR)
        self.have_data_in = self.has_channel(DATA_IN)
        self.key_bits = []
        self.key_done = None
        self.lvp_from = None
        self.waiting_vdd = False
        # The data lines are watched too: a bit is the level the line had just before the
        # clock's falling edge, also where the part lets go of the line at that very edge.
        conditions = [{CLK: 'r'}, {CLK: 'f'}, {DATA: 'e'}]
        if self.have_data_in:
            conditions.append({DATA_IN: 'e'})
        first_power = len(conditions)
        watched = [ch for ch in (VDD, VPP, MCLR) if self.has_channel(ch)]
        for ch in watched:
            conditions.append({ch: 'e'})
        try:
            pins = self.wait({})
        except (EOFError, SystemError):
            return
        self.vdd = 1 if self.have_vdd and pins[VDD] == self.vdd_on else 0
        self.vpp = 1 if self.have_vpp and pins[VPP] == self.vpp_on else 0
        self.mclr = pins[MCLR] if self.have_mclr else None
        self.vdd_since = self.samplenum
        via = self.powered_by()
        if via is None and (not self.have_vdd or self.vdd) and self.family != 'enhanced-14-bit':
            self.ann(0, 0, A_ENTRY, ['No VPP or MCLR channel: the entries are not seen', 'No entry channel'])
            self.enter(self.samplenum, 'assumed')
        elif via == 'vpp' and self.vpp or via == 'mclr' and self.mclr:
            self.enter(self.samplenum, 'hv')
        rise = None
        data = pins[DATA]
        data_in = pins[DATA_IN] if self.have_data_in else None
        while True:
            try:
                pins = self.wait(conditions)
            except (EOFError, SystemError):
                break
            sample = self.samplenum
            m = self.matched
            if m[1] and rise is not None:
                self.bit(rise, sample, data, data_in)
                rise = None
            data = pins[DATA]
            data_in = pins[DATA_IN] if self.have_data_in else None
            for i, ch in enumerate(watched):
                if m[first_power + i]:
                    self.power_edge(ch, pins, sample, via)
            if m[0]:
                rise = sample
                self.clock_rose(sample)
        self.finish()

    def power_edge(self, ch, pins, sample, via):
        if ch == VDD:
            on = 1 if pins[VDD] == self.vdd_on else 0
            if on == self.vdd:
                return
            self.vdd = on
            if on:
                self.vdd_rose(sample)
                if via is None and self.family != 'enhanced-14-bit':
                    self.enter(sample, 'assumed')
                return
            self.lvp_from = None
            if self.session is not None:
                self.leave(sample, 'VDD off, VPP still on' if self.mode == 'hv' and self.vpp else 'VDD off')
        elif ch == VPP:
            on = 1 if pins[VPP] == self.vpp_on else 0
            if on == self.vpp:
                return
            self.vpp = on
            if on and self.session is None:
                self.vpp_rose(sample)
            elif not on and self.mode == 'hv':
                self.leave(sample, 'VPP off')
        elif ch == MCLR:
            level = pins[MCLR]
            if level == self.mclr:
                return
            self.mclr = level
            if level:
                self.lvp_from = None
            if via == 'mclr':
                if level and self.session is None:
                    self.vpp_rose(sample)
                elif not level and self.mode == 'hv':
                    self.leave(sample, 'MCLR low')
            elif self.mode == 'lvp' and level:
                self.leave(sample, 'MCLR released')
            elif level == 0:
                self.key_bits = []
                self.key_done = None
                if self.family == 'enhanced-14-bit' and (not self.have_vdd or self.vdd):
                    self.lvp_from = (sample, 'MCLR low')
