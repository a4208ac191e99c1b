# SPDX-License-Identifier: GPL-3.0-or-later
##
## Vexor: the PIC in-circuit serial programming decoder.
##
## What each family's and each part's programming document asks of the wire: the commands
## and their names, the ones followed by a data frame, how every programming and erase cycle
## ends and how long it lasts at least, the waits between frames, the entry, and the memory
## map the address counter walks. Every value cites its document and section.
##

# Six-bit commands of the 12- and 14-bit cores, by the names the documents give them.
LOAD_CONFIG = 0x00
LOAD_PROGRAM = 0x02
LOAD_DATA = 0x03
READ_PROGRAM = 0x04
READ_DATA = 0x05
INCREMENT = 0x06
BEGIN = 0x08
BULK_ERASE_PROGRAM = 0x09
BULK_ERASE_DATA = 0x0B
ROW_ERASE = 0x11
RESET_ADDRESS = 0x16
BEGIN_ONLY = 0x18

FAMILIES = ('12-bit', '14-bit', 'enhanced-14-bit', 'pic18')

NAMES = {
    # DS30262E Table 2-2, DS39589B Table 2-1, DS41191D Table 2-1.
    '14-bit': {
        0x00: ('Load Configuration', 'Load Config', 'LC'),
        0x01: ('Bulk Erase Setup 1', 'Setup 1', 'S1'),
        0x02: ('Load Data for Program Memory', 'Load Data', 'LD'),
        0x03: ('Load Data for Data Memory', 'Load Data EE', 'LDE'),
        0x04: ('Read Data from Program Memory', 'Read Data', 'RD'),
        0x05: ('Read Data from Data Memory', 'Read Data EE', 'RDE'),
        0x06: ('Increment Address', 'Increment', 'INC'),
        0x07: ('Bulk Erase Setup 2', 'Setup 2', 'S2'),
        0x08: ('Begin Erase/Programming Cycle', 'Begin Programming', 'BP'),
        0x09: ('Bulk Erase Program Memory', 'Bulk Erase', 'BE'),
        0x0A: ('End Programming', 'End', 'EP'),
        0x0B: ('Bulk Erase Data Memory', 'Bulk Erase EE', 'BEE'),
        0x0E: ('End Programming', 'End', 'EP'),
        0x17: ('End Programming', 'End', 'EP'),
        0x18: ('Begin Programming Only Cycle', 'Begin Only', 'BPO'),
        0x1F: ('Chip Erase', 'Chip Erase', 'CE'),
    },
    # DS41227E Table 3-1, DS30603B Table 2-1.
    '12-bit': {
        0x02: ('Load Data for Program Memory', 'Load Data', 'LD'),
        0x04: ('Read Data from Program Memory', 'Read Data', 'RD'),
        0x06: ('Increment Address', 'Increment', 'INC'),
        0x08: ('Begin Programming', 'Begin', 'BP'),
        0x09: ('Bulk Erase Program Memory', 'Bulk Erase', 'BE'),
        0x0E: ('End Programming', 'End', 'EP'),
    },
    # DS41390A Table 4-1.
    'enhanced-14-bit': {
        0x00: ('Load Configuration', 'Load Config', 'LC'),
        0x02: ('Load Data For Program Memory', 'Load Data', 'LD'),
        0x03: ('Load Data For Data Memory', 'Load Data EE', 'LDE'),
        0x04: ('Read Data From Program Memory', 'Read Data', 'RD'),
        0x05: ('Read Data From Data Memory', 'Read Data EE', 'RDE'),
        0x06: ('Increment Address', 'Increment', 'INC'),
        0x16: ('Reset Address', 'Reset', 'RA'),
        0x08: ('Begin Internally Timed Programming', 'Begin Internal', 'BIP'),
        0x18: ('Begin Externally Timed Programming', 'Begin External', 'BEP'),
        0x0A: ('End Externally Timed Programming', 'End External', 'EEP'),
        0x09: ('Bulk Erase Program Memory', 'Bulk Erase', 'BE'),
        0x0B: ('Bulk Erase Data Memory', 'Bulk Erase EE', 'BEE'),
        0x11: ('Row Erase Program Memory', 'Row Erase', 'RE'),
    },
    # DS39576B Table 2-3.
    'pic18': {
        0x0: ('Core Instruction', 'Core', 'CI'),
        0x2: ('Shift Out TABLAT', 'Shift Out', 'SO'),
        0x8: ('Table Read', 'TBLRD', 'TR'),
        0x9: ('Table Read, post-increment', 'TBLRD*+', 'TR+'),
        0xA: ('Table Read, post-decrement', 'TBLRD*-', 'TR-'),
        0xB: ('Table Read, pre-increment', 'TBLRD+*', '+TR'),
        0xC: ('Table Write', 'TBLWT', 'TW'),
        0xD: ('Table Write, post-increment by 2', 'TBLWT*+2', 'TW+'),
        0xE: ('Table Write, post-decrement by 2', 'TBLWT*-2', 'TW-'),
        0xF: ('Table Write, start programming', 'TBLWT start', 'TWP'),
    },
}

# The commands followed by a 16-clock data frame, and the ones of them the part answers.
WITH_DATA = {
    '14-bit': {0x00, 0x02, 0x03, 0x04, 0x05},
    '12-bit': {0x02, 0x04},
    'enhanced-14-bit': {0x00, 0x02, 0x03, 0x04, 0x05},
}
READS = {0x04, 0x05}

# The key of the low-voltage entry, 32 bits sent least significant first (DS41390A 4.2).
KEY = 0x4D434850


def cycle(kind, us, ref, **more):
    '''A programming or erase cycle. kind: 'internal' (self-timed: the next command waits
    at least us), 'external' (ended by the command end, at least us after it began, at most
    max_us when the document gives a window), 'erase' (self-timed, or run by a Begin
    Programming that follows it at once). data_us: the data memory's time where it differs;
    config_us: the configuration words'. erase_first: the cycle erases the words before it
    writes them (else it can only clear bits). needs_begin: an erase setup that does nothing
    without the Begin Programming after it.'''
    c = {'kind': kind, 'us': us, 'ref': ref, 'data_us': None, 'config_us': None, 'end': None,
         'max_us': None, 'erase_first': False, 'needs_begin': False}
    c.update(more)
    return c


def part(name, doc, family, **more):
    p = {
        'name': name, 'doc': doc, 'family': family,
        'entry': 'vdd-first',   # or 'vpp-first', or 'either'
        'tppdp_us': None,       # VPP to VDD hold of a VPP-first entry
        'thld0_us': None,       # the entry (the later of VDD and VPP) to the first clock
        'thld0_from': 'entry',  # or 'vpp': the document measures it from MCLR going up
        'tdly_us': 1.0,         # after a command or data frame, before the next clock
        'tdis_us': None,        # after End Programming, before the next command
        'program_words': None, 'data_bytes': 0, 'latches': 1,
        'commands': None, 'cycles': {}, 'names': {},
        'config_pc': None,      # 12-bit: the counter's value at entry (the configuration word)
        'refs': {},
    }
    p.update(more)
    return p


def _16f84a():
    return part('16F84A', 'DS30262E', '14-bit',
        thld0_us=0.1,  # Table 5-1 P8 Thld0 100 ns
        tdly_us=1.0,   # Table 5-1 P5 Tdly1, P6 Tdly2
        program_words=0x400, data_bytes=64,
        commands={0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0B, 0x18},
        names={0x08: ('Begin Erase Programming Cycle', 'Begin Programming', 'BP')},
        cycles={
            0x08: cycle('internal', 8000, 'DS30262E Figure 2-2 (wait 8 ms), Table 5-1', erase_first=True),
            0x18: cycle('internal', 4000, 'DS30262E Table 5-1 (program cycle time 4 ms)'),
            0x09: cycle('erase', 10000, 'DS30262E 2.3.1.9 (wait 10 ms)', needs_begin=True),
            0x0B: cycle('erase', 10000, 'DS30262E 2.3.1.10 (wait 10 ms)', needs_begin=True),
            0x07: cycle('erase', 10000, 'DS30262E 4.1 (wait 10 ms)', needs_begin=True),
        },
        refs={'entry': 'DS30262E 2.3', 'tdly': 'DS30262E Table 5-1 P5/P6', 'thld0': 'DS30262E Table 5-1 P8'})


def _16f62xa(name, words, data):
    return part(name, 'DS41196G', '14-bit', entry='vpp-first',
        tppdp_us=5.0, thld0_us=5.0,  # Table 5-1 TPPDP, THLD0
        program_words=words, data_bytes=data,
        commands={0x00, 0x02, 0x03, 0x04, 0x05, 0x06, 0x08, 0x09, 0x0B},
        names={0x08: ('Begin Programming Only Cycle', 'Begin Programming', 'BP')},
        cycles={
            0x08: cycle('internal', 4000, 'DS41196G Table 5-1 (TPROG 4 ms, TDPROG 6 ms)', data_us=6000),
            0x09: cycle('erase', 6000, 'DS41196G Table 5-1 (TERA 6 ms)'),
            0x0B: cycle('erase', 6000, 'DS41196G Table 5-1 (TERA 6 ms)'),
        },
        refs={'entry': 'DS41196G 2.2', 'tdly': 'DS41196G Table 5-1 TDLY1/TDLY2',
              'tppdp': 'DS41196G Table 5-1 TPPDP', 'thld0': 'DS41196G Table 5-1 THLD0'})


def _12f6xx(name, data):
    return part(name, 'DS41191D', '14-bit', entry='vpp-first',
        tppdp_us=5.0, thld0_us=5.0,  # Table 5-1 TPPDP, THLD0 ("hold time after MCLR up")
        thld0_from='vpp',
        tdis_us=0.5,                 # Table 5-1 TDIS
        program_words=0x400, data_bytes=data,
        commands={0x00, 0x02, 0x03, 0x04, 0x05, 0x06, 0x08, 0x09, 0x0A, 0x0B, 0x18},
        names={0x08: ('Begin Programming (internally timed)', 'Begin Internal', 'BP'),
               0x18: ('Begin Programming (externally timed)', 'Begin External', 'BPE')},
        cycles={
            0x08: cycle('internal', 2500, 'DS41191D Table 5-1 (TPROG1 2.5 ms, 6 ms for data)', data_us=6000),
            0x18: cycle('external', 2000, 'DS41191D Table 5-1 (TPROG2 2 ms)', end=0x0A),
            0x09: cycle('erase', 8000, 'DS41191D Table 5-1 (TERA 8 ms)'),
            0x0B: cycle('erase', 8000, 'DS41191D Table 5-1 (TERA 8 ms)'),
        },
        refs={'entry': 'DS41191D 2.3', 'tdly': 'DS41191D Table 5-1 TDLY1/TDLY2',
              'tppdp': 'DS41191D Table 5-1 TPPDP', 'thld0': 'DS41191D Table 5-1 THLD0',
              'tdis': 'DS41191D Table 5-1 TDIS'})


def _16f87xa(name, words, data):
    return part(name, 'DS39589B', '14-bit',
        thld0_us=5.0,  # Table 6-1 thld0
        tdly_us=0.1,   # Table 6-1 tdly1/tdly2, 100 ns at 4.5 V to 5.5 V (1 us below)
        program_words=words, data_bytes=data, latches=8,  # 2.4.2.7: eight words a cycle
        commands={0x00, 0x02, 0x03, 0x04, 0x05, 0x06, 0x08, 0x09, 0x0B, 0x17, 0x18, 0x1F},
        cycles={
            0x08: cycle('internal', 8000, 'DS39589B Table 6-1 (tprog2 8 ms), Figure 2-2', erase_first=True),
            0x18: cycle('external', 1000, 'DS39589B Table 6-1 (tprog1 1 ms)', end=0x17),
            0x1F: cycle('erase', 8000, 'DS39589B Table 6-1 (tprog3 8 ms)'),
            0x09: cycle('erase', 8000, 'DS39589B 2.5.1.1 with the Begin Erase/Programming after it (tprog2 8 ms)'),
            0x0B: cycle('erase', 8000, 'DS39589B 2.5.1.2 with the Begin Erase/Programming after it (tprog2 8 ms)'),
        },
        refs={'entry': 'DS39589B 2.4', 'tdly': 'DS39589B Table 6-1 tdly1/tdly2', 'thld0': 'DS39589B Table 6-1 thld0'})


def _12f50x(name, words):
    return part(name, 'DS41227E', '12-bit',
        thld0_us=5.0,   # Table 6-1 THLD0
        tdis_us=100.0,  # Table 6-1 TDIS, 3.1.2 note
        program_words=words, config_pc=2 * words - 1,  # 3.1.1: entry sets the address to 3FFh / 7FFh
        commands={0x02, 0x04, 0x06, 0x08, 0x09, 0x0E},
        cycles={
            0x08: cycle('external', 2000, 'DS41227E Table 6-1 (TPROG 2 ms)', end=0x0E),
            0x09: cycle('erase', 10000, 'DS41227E Table 6-1 (TERA 10 ms)'),
        },
        refs={'entry': 'DS41227E 3.1', 'tdly': 'DS41227E Table 6-1 TDLY1/TDLY2', 'thld0': 'DS41227E Table 6-1 THLD0',
              'tdis': 'DS41227E Table 6-1 TDIS'})


def _12c50x(name, words):
    # The 12-bit EPROM parts: the rules of their family's document in our set, DS30603B
    # (PIC16C505): entry by MCLR alone with VDD up (2.4), the counter at FFFh at entry and
    # rolling over to 0 (2.3), 100 us pulses between Begin and End Programming (2.2, 2.4.1.4).
    return part(name, 'DS30603B', '12-bit',
        thld0_us=2.0,  # Table 5-1 P8 Thld0
        program_words=words, config_pc=0xFFF,
        commands={0x02, 0x04, 0x06, 0x08, 0x0E},
        cycles={0x08: cycle('external', 100, 'DS30603B 2.2 (100 us pulses)', end=0x0E)},
        refs={'entry': 'DS30603B 2.4', 'tdly': 'DS30603B Table 5-1 P5/P6', 'thld0': 'DS30603B Table 5-1 P8'})


def _enhanced(name, doc, words):
    # DS41390A (16F/LF1826/27) and DS41360A (16F/LF193X) give the same protocol and the same
    # Table 8-1; only the program memory's size differs.
    return part(name, doc, 'enhanced-14-bit', entry='either',  # 4.1.1, 4.1.2
        thld0_us=250.0,  # Table 8-1 TENTH
        tdis_us=100.0,   # Table 8-1 TDIS
        program_words=words, data_bytes=256, latches=8,  # 5.0: eight data latches
        commands=set(NAMES['enhanced-14-bit']),
        cycles={
            # TPINT: 2.5 ms for program memory, 5 ms for the configuration words (the table
            # gives no separate time for data memory).
            0x08: cycle('internal', 2500, doc + ' Table 8-1 (TPINT)', config_us=5000),
            0x18: cycle('external', 1000, doc + ' Table 8-1 (TPEXT 1.0 ms to 2.1 ms)', end=0x0A, max_us=2100),
            0x09: cycle('erase', 5000, doc + ' Table 8-1 (TERAB 5 ms)'),
            0x0B: cycle('erase', 5000, doc + ' Table 8-1 (TERAB 5 ms)'),
            0x11: cycle('erase', 2500, doc + ' Table 8-1 (TERAR 2.5 ms)'),
        },
        refs={'entry': doc + ' 4.1', 'tdly': doc + ' Table 8-1 TDLY', 'thld0': doc + ' Table 8-1 TENTH',
              'tdis': doc + ' Table 8-1 TDIS', 'key': doc + ' 4.2'})


def _enhanced_parts():
    # DS41390A Figures 3-1, 3-2; DS41360A Figures 3-1 to 3-3: 2K, 4K, 8K and 16K words.
    sizes = [('1826', 'DS41390A', 0x800), ('1827', 'DS41390A', 0x1000), ('1933', 'DS41360A', 0x1000),
             ('1934', 'DS41360A', 0x1000), ('1936', 'DS41360A', 0x2000), ('1937', 'DS41360A', 0x2000),
             ('1938', 'DS41360A', 0x4000), ('1939', 'DS41360A', 0x4000)]
    return [_enhanced(prefix + number, doc, words) for prefix in ('16F', '16LF') for number, doc, words in sizes]


def _18fxx2(name, program_bytes):
    return part(name, 'DS39576B', 'pic18',
        thld0_us=2.0,   # Table 6-1 P12 (input data hold from MCLR/VPP up)
        tdly_us=0.02,   # P5/P5A 20 ns
        program_words=program_bytes, data_bytes=256,
        p9_us=1000.0,   # P9: SCLK high, the programming time
        p10_us=5.0,     # P10: SCLK low after programming
        p11_us=5000.0,  # P11: self-timed data write or bulk erase
        refs={'entry': 'DS39576B 2.5, Figure 2-4 (P13)', 'tdly': 'DS39576B P5/P5A', 'thld0': 'DS39576B P12',
              'p9': 'DS39576B P9', 'p10': 'DS39576B P10', 'p11': 'DS39576B P11'})


PART_LIST = [
    _16f84a(),
    _16f62xa('16F627A', 0x400, 128), _16f62xa('16F628A', 0x800, 128), _16f62xa('16F648A', 0x1000, 256),
    _12f6xx('12F629', 128), _12f6xx('12F675', 128), _12f6xx('16F630', 128), _12f6xx('16F676', 128),
    _16f87xa('16F873A', 0x1000, 128), _16f87xa('16F874A', 0x1000, 128),
    _16f87xa('16F876A', 0x2000, 256), _16f87xa('16F877A', 0x2000, 256),
    _12f50x('12F508', 0x200), _12f50x('12F509', 0x400),
    _12c50x('12C508', 0x200), _12c50x('12C508A', 0x200), _12c50x('12C509', 0x400), _12c50x('12C509A', 0x400),
    *_enhanced_parts(),
    _18fxx2('18F242', 0x4000), _18fxx2('18F252', 0x8000), _18fxx2('18F442', 0x4000), _18fxx2('18F452', 0x8000),
    _18fxx2('18F248', 0x4000), _18fxx2('18F258', 0x8000), _18fxx2('18F448', 0x4000), _18fxx2('18F458', 0x8000),
]
PARTS = {p['name']: p for p in PART_LIST}


def generic(family):
    '''A family without a part: every command any of its documents lists, each wait the
    shortest any of them asks, no entry order, and the memory map of the family.'''
    members = [p for p in PART_LIST if p['family'] == family]
    documents = sorted(set(p['doc'] for p in members))
    if family == 'enhanced-14-bit':
        # Its two documents ask the same of the wire: their rules, citing both.
        return _enhanced('any ' + family + ' part', '/'.join(sorted(documents, reverse=True)), 0x8000)
    if len(documents) == 1:
        # One document for the whole family: its rules, with the family's memory map.
        g = dict(members[0])
        g['name'] = 'any ' + family + ' part'
        g['program_words'] = {'enhanced-14-bit': 0x8000, 'pic18': 0x200000}.get(family, g['program_words'])
        g['data_bytes'] = max(p['data_bytes'] for p in members)
        return g
    g = part('any ' + family + ' part', 'the shortest of the ' + family + ' documents', family, entry='either')
    for key in ('thld0_us', 'tdly_us', 'tdis_us', 'p9_us', 'p10_us', 'p11_us'):
        values = [p[key] for p in members if p.get(key) is not None]
        g[key] = min(values) if values else None
    g['commands'] = set(NAMES.get(family, {}))
    cycles = {}
    for p in members:
        for code, c in p['cycles'].items():
            # An externally timed cycle is taken as ended by whatever command comes next.
            kind = 'internal' if c['kind'] == 'external' else c['kind']
            mine = cycles.setdefault(code, cycle(kind, c['us'], 'the shortest of the ' + family + ' documents'))
            mine['us'] = min(mine['us'], c['us'])
            if kind != mine['kind']:
                mine['kind'] = 'internal'
            # Lenient where the parts differ: an erase setup may need the Begin after it.
            mine['needs_begin'] = mine['needs_begin'] or c['needs_begin']
            mine['erase_first'] = mine['erase_first'] or c['erase_first']
    g['cycles'] = cycles
    g['latches'] = max([p['latches'] for p in members] or [1])
    g['program_words'] = {'12-bit': 0x200, '14-bit': 0x2000, 'enhanced-14-bit': 0x8000, 'pic18': 0x200000}[family]
    g['config_pc'] = 0xFFF if family == '12-bit' else None
    g['data_bytes'] = 256
    g['refs'] = {}
    return g
