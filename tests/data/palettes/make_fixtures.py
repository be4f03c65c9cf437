#!/usr/bin/env python3
"""Writes the palette fixtures byte by byte, the way the programs that make such files write them
(not with this program's writers, so a mistake shared by reader and writer still shows). Re-run to
regenerate; README.md says what each file holds."""
import struct
import zipfile
from pathlib import Path

HERE = Path(__file__).resolve().parent


def be16(v):
    return struct.pack('>H', v & 0xFFFF)


def be32(v):
    return struct.pack('>I', v)


def bef(v):
    return struct.pack('>f', v)


def utf16(text, terminated=True):
    data = text.encode('utf-16-be')
    return data + (b'\0\0' if terminated else b'')


# ---- Adobe Swatch Exchange --------------------------------------------------------------------

def ase_name(text):
    return be16(len(text) + 1) + utf16(text)


def ase_block(kind, body):
    return be16(kind) + be32(len(body)) + body


def ase_color(name, model, values, color_type=2, raw_name=None):
    body = (raw_name if raw_name is not None else ase_name(name)) + model + b''.join(bef(v) for v in values)
    return ase_block(1, body + be16(color_type))


def ase(blocks):
    return b'ASEF' + be16(1) + be16(0) + be32(len(blocks)) + b''.join(blocks)


def write_ase():
    (HERE / 'swatches.ase').write_bytes(ase([
        ase_color('Red', b'RGB ', [1, 0, 0]),
        ase_color('Cyan', b'CMYK', [1, 0, 0, 0], 1),
        ase_block(0xC001, ase_name('Warm')),
        ase_color('Orange', b'RGB ', [1, 0.5, 0]),
        ase_color('Brown', b'RGB ', [0.5, 0.25, 0]),
        ase_block(0xC002, b''),
        ase_color('Blue', b'RGB ', [0, 0, 1]),
    ]))
    # Lab and Gray entries between RGB ones: the entry after each must still read in step. A block of
    # an unknown type is passed over by its length.
    (HERE / 'lab-gray.ase').write_bytes(ase([
        ase_color('Mid Lab', b'LAB ', [0.5, 0, 0]),
        ase_color('After Lab', b'RGB ', [0, 1, 0]),
        ase_color('Half', b'Gray', [0.5]),
        ase_block(0x0007, b'\x01\x02\x03\x04\x05'),
        ase_color('After Gray', b'RGB ', [0, 0, 1]),
    ]))
    # A group start of length 0 (no name), an empty name written as length 0 with no terminator, and
    # a named group that is never closed.
    (HERE / 'quirks.ase').write_bytes(ase([
        ase_block(0xC001, b''),
        ase_color('', b'RGB ', [1, 1, 0], raw_name=be16(0)),
        ase_block(0xC002, b''),
        ase_block(0xC001, ase_name('Open')),
        ase_color('Inside', b'RGB ', [0, 1, 1]),
    ]))
    whole = ase([ase_color('Red', b'RGB ', [1, 0, 0]), ase_color('Green', b'RGB ', [0, 1, 0])])
    (HERE / 'truncated.ase').write_bytes(whole[:-7])


# ---- Photoshop color palettes -------------------------------------------------------------------

def aco_record(space, words):
    return be16(space) + b''.join(be16(w) for w in (list(words) + [0, 0, 0, 0])[:4])


def aco_v2_name(text, length=None, terminated=True):
    units = len(text) + 1 if length is None else length
    return be16(0) + be16(units) + utf16(text, terminated)


def write_aco():
    records = [(0, [65535, 0, 0]), (2, [0, 65535, 65535, 65535]), (1, [43690, 65535, 65535])]
    names = ['Red', 'Cyan Ink', 'Blue HSB']
    v1 = be16(1) + be16(3) + b''.join(aco_record(s, w) for s, w in records)
    v2 = be16(2) + be16(3) + b''.join(aco_record(s, w) + aco_v2_name(n) for (s, w), n in zip(records, names))
    (HERE / 'v1v2.aco').write_bytes(v1 + v2)
    # Only a version 2 section; the second name's length leaves out its terminator (and there is
    # none); a Photoshop "8BIMphry" resource block follows the last section.
    v2only = (be16(2) + be16(2) + aco_record(0, [0, 32896, 65535]) + aco_v2_name('Azure') +
              aco_record(0, [65535, 65535, 0]) + aco_v2_name('Yellow', length=6, terminated=False))
    trailer = b'8BIMphry' + be16(0) + be32(4) + b'\0\0\0\0'
    (HERE / 'v2-trailer.aco').write_bytes(v2only + trailer)
    # Lab (L 0..10000, a and b signed hundredths), grayscale (ink 0..10000) and an unknown space.
    lab_gray = be16(1) + be16(4) + aco_record(7, [5000, 0, 0]) + aco_record(8, [2500]) + \
        aco_record(3, [1, 2, 3, 4]) + aco_record(7, [10000, (-1) & 0xFFFF, 0])
    (HERE / 'lab-gray.aco').write_bytes(lab_gray)
    (HERE / 'version3.aco').write_bytes(be16(3) + be16(0))
    (HERE / 'truncated.aco').write_bytes(v1[:-3])


# ---- Color tables -----------------------------------------------------------------------------

def write_act():
    entries = [(255, 0, 0), (255, 0, 0), (0, 0, 255), (255, 0, 0)]
    table = b''.join(bytes(e) for e in entries) + bytes((255, 0, 0)) * (256 - len(entries))
    (HERE / 'runs.act').write_bytes(table)
    # 772 bytes: 3 colors (the third repeats the second on purpose), zero padding, count 3,
    # transparent index 0xFFFF (none).
    counted = bytes((10, 20, 30, 40, 50, 60, 40, 50, 60)) + bytes(3 * 253) + be16(3) + be16(0xFFFF)
    (HERE / 'counted.act').write_bytes(counted)


# ---- GIF ----------------------------------------------------------------------------------------

def gif(global_map, local_map):
    out = b'GIF89a' + struct.pack('<HH', 1, 1)

    def size_bits(colors):
        return max(0, (len(colors) - 1).bit_length() - 1)

    def table(colors):
        padded = list(colors) + [(0, 0, 0)] * ((1 << (size_bits(colors) + 1)) - len(colors))
        return b''.join(bytes(c) for c in padded)

    flags = (0x80 | 0x70 | size_bits(global_map)) if global_map else 0
    out += bytes((flags, 0, 0))
    if global_map:
        out += table(global_map)
    # A graphic control extension before the frame.
    out += b'\x21\xF9\x04\x00\x00\x00\x00\x00'
    out += b'\x2C' + struct.pack('<HHHH', 0, 0, 1, 1)
    out += bytes((0x80 | size_bits(local_map),)) + table(local_map) if local_map else b'\x00'
    # One pixel of index 0: minimum code size 2, codes clear, 0, end.
    out += b'\x02\x02\x44\x01\x00' + b'\x3B'
    return out


def write_gif():
    (HERE / 'global.gif').write_bytes(gif([(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)], None))
    (HERE / 'local.gif').write_bytes(gif([(1, 1, 1), (2, 2, 2)], [(200, 100, 50), (10, 20, 30)]))


# ---- Text and XML palettes -------------------------------------------------------------------------

def write_text():
    gpl = ('GIMP Palette\r\nName: Quirky Palette\r\nColumns: 4\r\n# a comment\r\n#\r\n'
           '255   0   0\tRed\r\n  0 128\t255\tSky  Blue \r\n\t12 34 56\r\n\r\n')
    (HERE / 'quirks.gpl').write_bytes(b'\xEF\xBB\xBF' + gpl.encode('utf-8'))
    (HERE / 'bad-line.gpl').write_bytes(b'GIMP Palette\n255 0 0 Red\n300 0 0 Too much\n')
    (HERE / 'colors.xml').write_bytes(
        b'<?xml version="1.0" encoding="UTF-8"?>\n<palette>\n'
        b'  <color name="Hex Red" space="2" hex="#FF0000"/>\n'
        b'  <note>not a color</note>\n'
        b'  <color name="Parts" space="1"><component value="0.25"/><component value="0.5"/></color>\n'
        b'  <color name="Bad Hex" hex="zz"/>\n'
        b'</palette>\n')
    (HERE / 'malformed.xml').write_bytes(b'<palette><color name="a" hex="#fff"></palette>')
    (HERE / 'libreoffice.soc').write_bytes(
        b'<?xml version="1.0" encoding="UTF-8"?>\n'
        b'<ooo:color-table xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
        b'xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" '
        b'xmlns:ooo="http://openoffice.org/2004/office">\n'
        b' <draw:color draw:name="Black" draw:color="#000000"/>\n'
        b' <draw:color draw:name="Dark Red 2" draw:color="#a51d2d"/>\n'
        b'</ooo:color-table>\n')
    (HERE / 'scribus.xml').write_bytes(
        b'<?xml version="1.0" encoding="UTF-8"?>\n<SCRIBUSCOLORS Name="Print Set">\n'
        b' <COLOR RGB="#ff8000" NAME="Old RGB"/>\n'
        b' <COLOR CMYK="#ff000000" NAME="Old Cyan" Spot="0" Register="0"/>\n'
        b' <COLOR SPACE="RGB" R="0" G="128" B="255" NAME="New RGB"/>\n'
        b' <COLOR SPACE="CMYK" C="0" M="50" Y="100" K="0" NAME="New CMYK"/>\n'
        b' <COLOR SPACE="Lab" L="50" A="0" B="0" NAME="New Lab"/>\n'
        b'</SCRIBUSCOLORS>\n')
    (HERE / 'jasc.pal').write_bytes(b'JASC-PAL\r\n0100\r\n3\r\n255 0 0\r\n0 255 0\r\n0 0 255\r\n')
    (HERE / 'jasc-short.pal').write_bytes(b'JASC-PAL\r\n0100\r\n5\r\n255 0 0\r\n0 255 0\r\n')
    data = struct.pack('<HH', 0x0300, 2) + bytes((255, 128, 0, 0, 0, 64, 128, 0))
    chunk = b'data' + struct.pack('<I', len(data)) + data
    (HERE / 'riff.pal').write_bytes(b'RIFF' + struct.pack('<I', 4 + len(chunk)) + b'PAL ' + chunk)


def write_kpl():
    colorset = (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<ColorSet version="1.0" name="Krita Set" columns="4" rows="2" comment="">\n'
        ' <ColorSetEntry name="Top Red" id="1" spot="false" bitdepth="U8">\n'
        '  <RGB r="1" g="0" b="0" space="sRGB-elle-V2-srgbtrc.icc"/>\n'
        '  <Position row="0" column="0"/>\n'
        ' </ColorSetEntry>\n'
        ' <Group name="Inks" rows="1">\n'
        '  <ColorSetEntry name="Magenta Ink" id="2" spot="false" bitdepth="U8">\n'
        '   <CMYK c="0" m="1" y="0" k="0" space="Chemical proof"/>\n'
        '   <Position row="0" column="0"/>\n'
        '  </ColorSetEntry>\n'
        '  <ColorSetEntry name="Gray 25" id="3" spot="false" bitdepth="U8">\n'
        '   <Gray g="0.25" space="Gray-D50"/>\n'
        '   <Position row="0" column="1"/>\n'
        '  </ColorSetEntry>\n'
        ' </Group>\n'
        '</ColorSet>\n')
    with zipfile.ZipFile(HERE / 'krita.kpl', 'w') as archive:
        archive.writestr(zipfile.ZipInfo('mimetype', (2020, 1, 1, 0, 0, 0)), 'krita/x-colorset')
        info = zipfile.ZipInfo('colorset.xml', (2020, 1, 1, 0, 0, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        archive.writestr(info, colorset)
        archive.writestr(zipfile.ZipInfo('profiles.xml', (2020, 1, 1, 0, 0, 0)), '<Profiles/>\n')
    with zipfile.ZipFile(HERE / 'no-colorset.kpl', 'w') as archive:
        archive.writestr(zipfile.ZipInfo('mimetype', (2020, 1, 1, 0, 0, 0)), 'krita/x-colorset')


write_ase()
write_aco()
write_act()
write_gif()
write_text()
write_kpl()
