#!/usr/bin/env python3
"""Writes the seed corpora under fuzz/corpus/<harness>/: small valid inputs
in each harness's layout (see the comment at the top of each harness), and
the regression inputs of faults once found. Run from the repository root;
`--check` only compares the corpora with what it would write."""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def header_constant(name):
    """A size the public header names (#define NAME value)."""
    with open(os.path.join(HERE, '..', 'include', 'velmorSdk.h')) as header:
        return int(re.search(r'#define %s (\d+)' % name, header.read()).group(1))


ONBOARD_BUFFER_SIZE = header_constant('VELMOR_ONBOARD_BUFFER_SIZE')


def harness_table(name, end):
    """The text of one table of the store harness, up to its end."""
    text = open(os.path.join(HERE, 'store_fuzzer.cpp')).read()
    start = text.index(name + '[] = {')
    return text[start:text.index(end, start)]


def places(entries):
    """Each entry by its place in the table; an entry must be there once."""
    assert len(set(entries)) == len(entries), 'an entry stands twice in the harness'
    return {entry: place for place, entry in enumerate(entries)}


# Store steps by their names in kSteps, texts by their values in kTexts (the
# 300-character text as 'long'): the bytes follow the harness's tables, so a
# row inserted there moves no seed onto another step.
STEP = places(re.findall(r'\{"(\w+)",\s*\[\]', harness_table('kSteps', '\n};')))
TEXT = places([literal if not long else 'long' for literal, long in
               re.findall(r'"((?:[^"\\]|\\.)*)"|(kLong)', harness_table('kTexts', '};'))])

DECLARATION = b'<?xml version="1.0" encoding="UTF-8" ?>\n'
BOM = b'\xef\xbb\xbf'
def source(name):
    return open(os.path.join(HERE, 'corpus', name), 'rb').read()


PROFILE = source('profile.xml')


def attributes(count):
    return b''.join(b' a%d=""' % i for i in range(count))


def with_note(file, after, note):
    """The file with a note element put right after the first `after`."""
    at = file.index(after) + len(after)
    return file[:at] + note + file[at:]


def store(steps, file):
    data = bytes([len(steps) - 1])
    for name, *args in steps:
        data += bytes([STEP[name]] + [TEXT[a] if isinstance(a, str) else a for a in (args + [0] * 4)[:4]])
    return data + file


def report(data):
    return bytes([len(data)]) + data


def text_report(command, text, report_id=1):
    body = bytes([report_id, command, 0, 0, 0, len(text)]) + text
    return body + bytes(64 - len(body))


def entry(*reports):
    return bytes([len(reports)]) + b''.join(report(r) for r in reports)


def info(collection, *entries):
    return bytes([collection, len(entries) - 1]) + b''.join(entries)


def firmware(size, flags, entries, image):
    return bytes([(size + 1) & 0xFF, (size + 1) >> 8, flags, len(entries)]) + b''.join(entries) + image


def status(value, length=64):
    return (bytes([1, 0x0C, value]) + bytes(61))[:length]


def onboard_buffer():
    buffer = bytearray(ONBOARD_BUFFER_SIZE)
    # key table: a key, Fn, a macro, a modifier combination, a function, a multimedia key
    for e, entry in enumerate([(0, 4, 0, 0), (1, 0, 0, 0), (16, 0, 0, 0), (19, 224, 6, 0), (7, 16, 0, 0),
                               (18, 1, 0, 0), (18, 0, 8, 0), (19, 224, 225, 6)]):
        buffer[4 * e:4 * e + 4] = bytes(entry)
    # macro block 0: run mode 2, repeat 3, a key press and release, a left click; block 1 ends the list
    buffer[1536:1544] = bytes([0, 1, 0, 0, 0, 3, 0, 0])
    for i, entry in enumerate([(4, 0x10, 0, 10), (4, 0x00, 0x01, 0x2C), (1, 0x11, 0, 5), (1, 0x01, 0, 5)]):
        buffer[1544 + 4 * i:1548 + 4 * i] = bytes(entry)
    buffer[1792 + 8 + 7] = 0xFF
    # custom lights 0 and 1
    buffer[4156:4162] = bytes([255, 0, 0, 0, 255, 0])
    buffer[4608 + 9:4608 + 12] = bytes([1, 2, 3])
    # light pages: lowest set bit 2, so page 0's byte 20 and the records at offset 44
    for p in range(11):
        page = 5120 + 512 * p
        buffer[page:page + 4] = (4).to_bytes(4, 'little')
        if p == 0:
            buffer[page + 20] = 3
        else:
            buffer[page + 44:page + 62] = bytes([100, 3, 255, 0, 0, 0, 0, 40, 0b0011, 50, 2, 0, 255, 0, 9, 9, 9, 0b1000])
    return bytes(buffer)


def event_fields(*fields):
    return b''.join(bytes([len(f)]) + f for f in fields)


SEEDS = {
    'store_fuzzer': {
        'profile-select': store([('SelectProfileNodeInfo', '1'),
                                 ('SelectProFileKeyOperateInfo', '1', '4'),
                                 ('SelectProfileColorDataInfo', '1', 0, 2)], PROFILE),
        'profile-lists': store([('SelectProFileCustomLightAllNodes', '1'),
                                ('ProFileCustomLightInfoSelectAll', '1', '0'),
                                ('SelectProFileAllNodes',),
                                ('GetProFileFunctionInfo', '1')], PROFILE),
        'profile-change': store([('AddProFileMacroWithKeyInfoItem', '1', 'long', 'long', 'long'),
                                 ('SelectProFileKeyOperateInfo', '1', 'long'),
                                 ('AddProFileBindMacroItem', '1', '0', '1', 2),
                                 ('ProFileMacroWithKeyInfoSelectAll', '1', '0')], PROFILE),
        'profile-copy': store([('ProFileExport', '1', 1, 0, 0),
                               ('ProFileImport', '1', 0, 0, 0),
                               ('DeleteProFileSelectedNode', 'P1')], PROFILE),
        'bom-minimal': store([('ModifyProfileNodeInfo', '1', 'long'),
                              ('SelectProfileNodeInfo', '1')],
                             BOM + DECLARATION + b'<Parameters profileIndex="1"><config index="1" name="P1"/>'
                             b'</Parameters>'),
        'deep': store([('GetCreateXMLFileProfileIndex',)], b'<a>' * 300),
        'onboard': store([('ProFilesDataDeal_CustomEventKey', '1', 0, 7),
                          ('ProFilesDataDeal_MacrosDataInfo', '1', 16, 3),
                          ('ProFilesDataDeal_CustomLightRGB', '1', 1, 2),
                          ('ProFilesDataDeal_LightConfigInfo', '1', 4, 4)], PROFILE),
        'macro': store([('SelectAllKeyOrMouseEvent', '0'),
                        ('SelectMacroNodeStuDataInfo', '0'),
                        ('MacroEventItemUpOrDownOperate', '0', '1', 1, 0),
                        ('OnboardEditMacroWriteDeal', '0', 3, 1, 5)], source('macro.xml')),
        'macro-change': store([('AddKeyOrMouseEventItem', '0', 5, 1, 2),
                               ('UpdateEventItem', '0', '0', 1),
                               ('SelectAllKeyOrMouseEvent', '0')], source('macro.xml')),
        'advanced-keys': store([('SeniorKey_SelectAllInfoItem',),
                                ('SeniorKey_GetDKSStrokeStuInfo',),
                                ('SeniorKey_AddInfoItem', 1, 'long', 'long', 'long'),
                                ('SeniorKey_SelectAllInfoItem',)], source('advanced-keys.xml')),
        'trigger': store([('AxisTriggerData_SelectAllKeysDataInfo', '1'),
                          ('AxisTriggerData_ModifyNode', '1', 5, 2, 2),
                          ('AxisTriggerData_AddDataInfoItem', '1', 1, 1, 2)], source('trigger.xml')),
        'snaptap': store([('SnapTap_SelectAllNodes',),
                          ('SnapTap_CreateNode', 1, 'long', 'long', 'long'),
                          ('SnapTap_SelectAllNodes',)], source('snaptap.xml')),
        'layered': store([('POS_SelectAllEvents_128Bit', 4),
                          ('POS_QueryLastMarkNum_128Bit', 0, 0),
                          ('DeleteEventItem_128Bit_DelItem', 9),
                          ('POS_SelectAllEvents_128Bit', 4)], source('layered.xml')),
        # Regression inputs: texts that end inside an entity or a UTF-8 sequence.
        'end-ampersand': store([('SelectProfileNodeInfo', '1')],
                               DECLARATION + b'<Parameters profileIndex="1"><config index="1">&'),
        'end-ampersand-attribute': store([('GetProFileIntoSleepTimeInfo', '1')], b'<Parameters profileIndex="&'),
        'end-utf8-4-declaration': store([('SelectProfileNodeInfo', '1')],
                                        DECLARATION + b'<Parameters profileIndex="1">\xf0'),
        'end-utf8-3-bom-attribute': store([('SelectProfileNodeInfo', '1')],
                                          BOM + b'<Parameters profileIndex="1"><config index="\xe2\x82'),
        'end-utf8-2-text': store([('SelectProfileNodeInfo', '1')],
                                 DECLARATION + b'<Parameters profileIndex="1"><config index="1">\xc3'),
        # A file that ends inside an end tag, before its '>'.
        'end-tag-cut': store([('GetCreateXMLFileProfileIndex',)], b'<Parameters profileIndex="1"></Parameters'),
        # One element with 20,000 attributes, which the parser once took
        # seconds over, and nesting within the bound whose print would be many
        # times larger than the file.
        'many-attributes': store([('GetCreateXMLFileProfileIndex',), ('ModifyXMLFileProfileIndex', 0)],
                                 DECLARATION + b'<Parameters profileIndex="1"><config' + attributes(20000)
                                 + b'/></Parameters>'),
        'deep-leaves': store([('ModifyXMLFileProfileIndex', 0), ('GetCreateXMLFileProfileIndex',)],
                             DECLARATION + b'<Parameters profileIndex="1">' + b'<d>' * 14 + b'<b/>' * 50000
                             + b'</d>' * 14 + b'</Parameters>'),
        # Elements other than items among the keys and events.
        'notes-advanced-keys': store([('SeniorKey_SelectAllInfoItem',),
                                      ('SeniorKey_isInfoItemHave', 1),
                                      ('SeniorKey_DeleteInfoItem', 1, 1)],
                                     with_note(source('advanced-keys.xml'), b'keyType="1">',
                                               b'<note index="1" name="hand"/>')),
        'notes-trigger': store([('AxisTriggerData_ModifyNode', '1', 5, 2, 2),
                                ('AxisTriggerData_SelectAllKeysDataInfo', '1')],
                               with_note(source('trigger.xml'), b'name="T1">', b'<note keyCodeNum="4"/>')),
        'notes-layered': store([('POS_SelectAllEvents_128Bit', 4),
                                ('POS_QueryLastMarkNum_128Bit', 0, 0),
                                ('DeleteEventItem_128Bit_DelItem', 4)],
                               with_note(source('layered.xml'), b'name="layer">', b'<note mark="10" type="2"/>')),
    },
    'info_query_fuzzer': {
        'answers': info(0, entry(text_report(0x01, b'')),
                        entry(text_report(0x0D, b'VM,AR,87,01,VMAR87,V102'), text_report(0x0D, b'Sep 3 2025,10:20:30'))),
        'col06': info(5, entry(text_report(0x01, b'', 6)),
                      entry(text_report(0x0D, b'a,b,c,d,e,f,g', 6), text_report(0x0D, b'Dec  3 2025,10:20:30', 6))),
        'colon-for-ever': info(0, entry(), entry(text_report(0x0D, b'VM:AR'))),
        'no-commas-no-nul': info(0, entry(), entry(bytes([1, 0x0D]) + b'X' * 62, bytes([1, 0x0D]) + b'Y' * 62)),
        'short-reads': info(0, entry(b'\x01'), entry(bytes([1, 0x0D]) + b'\0\0\0\0a,b', b'\x01\x0d\0\0\0\0Sep')),
        'silence': info(0, entry(), entry()),
        'colon-then-identity': info(0, entry(text_report(0x01, b'')), entry(text_report(0x0D, b'boot:1')),
                                    entry(text_report(0x0D, b'VM,AR,87,01,VMAR87,V102'))),
    },
    'onboard_fuzzer': {
        'buffer': bytes([0]) + onboard_buffer(),
        'events': bytes([1, 4]) + event_fields(b'm', b'10', b'key', b'4', b'A', b'down')
                  + event_fields(b'm', b'300', b'key', b'4', b'A', b'up')
                  + event_fields(b'm', b'70000', b'mouse', b'519', b'Center Click Up', b'up')
                  + event_fields(b'x', b'1', b'pen', b'999', b'', b''),
    },
    'firmware_fuzzer': {
        'two-packets': firmware(96, 1 | 2, [entry(status(0)), entry(status(0)), entry(status(0))], bytes(range(96))),
        'short-last': firmware(100, 0, [entry(status(0))] * 4, bytes(100)),
        'status-2-third': firmware(200, 0, [entry(status(0)), entry(status(0)), entry(status(2))], b'\x5a' * 200),
        'status-1': firmware(48, 1, [entry(status(1))], b'\0' * 48),
        'short-answers': firmware(150, 0, [entry(status(0, 3)), entry(status(0, 1)), entry(b'')], b'\x11' * 150),
        'vanishing': firmware(480, 0, [entry(status(0))], b'\xff' * 480),
        'empty-image': firmware(0, 0, [], b''),
    },
}

# With --check nothing is written: the corpora must already hold exactly
# these bytes (the fuzz build checks this), else the seeds are stale.
check = sys.argv[1:] == ['--check']
stale = []
for harness, seeds in SEEDS.items():
    directory = os.path.join(HERE, 'corpus', harness)
    os.makedirs(directory, exist_ok=True)
    for name, data in seeds.items():
        path = os.path.join(directory, name)
        if not check:
            with open(path, 'wb') as out:
                out.write(data)
        elif not os.path.isfile(path) or open(path, 'rb').read() != data:
            stale.append(os.path.relpath(path, HERE))
if stale:
    sys.exit('seeds that fuzz/seeds.py would write otherwise: ' + ', '.join(stale))
