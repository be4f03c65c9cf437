#!/usr/bin/env python3
"""Writes the scheme-document fixtures byte by byte from the file layouts (not with the program's
own writer, so a mistake shared by reader and writer still shows). Re-run to regenerate."""
import struct
from pathlib import Path

HERE = Path(__file__).resolve().parent


def word(v):
    return struct.pack('<H', v)


def long_(v):
    return struct.pack('<I', v)


def single(v):
    return struct.pack('<f', v)


def short(text):
    data = text.encode('cp1252')
    return word(len(data)) + data


def color(name, comps):
    model = 1 if len(comps) == 3 else 2
    return short(name) + word(model) + b''.join(single(c) for c in comps)


def flag(v):
    return bytes([1 if v else 0])


def current():
    items = [
        word(2) + short('Warm') + flag(True),
        word(1) + color('Brick', [0.7, 0.125, 0.125]) + flag(True),
        word(1) + color('', [0.0, 0.5, 1.0, 0.0]) + flag(False),
        word(3),
        word(1) + color('', [0.0, 0.0, 1.0]) + flag(False),
        word(2) + short('Empty') + flag(False),
        word(3),
    ]
    return b'PG' + word(1) + color('Caf\u00e9', [0.25, 0.5, 0.75]) + word(len(items)) + b''.join(items)


def legacy():
    def entry(name, r, g, b):
        data = name.encode('cp1252')
        return long_(0) + long_(len(data)) + data + bytes([r, g, b]) + bytes(7) + bytes(1)
    return word(3) + word(2) + long_(0x00336699) + entry('Sky', 102, 153, 255) + entry('', 255, 0, 0)


def main():
    whole = current()
    (HERE / 'folders.pg').write_bytes(whole)
    (HERE / 'truncated.pg').write_bytes(whole[:len(whole) - 9])
    (HERE / 'legacy.pg').write_bytes(legacy())
    (HERE / 'legacy-truncated.pg').write_bytes(legacy()[:30])
    (HERE / 'not-a-document.pg').write_bytes(b'This is plain text, not a scheme.\n')


if __name__ == '__main__':
    main()
