"""The list of bundles that a package and a content server carry (assetbundleServerInfo.bytes): a header text,
a count, one entry a bundle (its path, then version, CRC-32, size, group and revision), and a trailer text.
A text is its byte count in 7-bit groups, low first, and its bytes; numbers are little-endian."""

import struct

ENTRY = '<iqqii'


def read(path):
    """The header, the entries as lists [path, version, crc, size, group, revision], and the trailer."""
    data = open(path, 'rb').read()
    at = 0

    def text():
        nonlocal at
        size, shift = 0, 0
        while True:
            byte = data[at]
            at += 1
            size |= (byte & 0x7f) << shift
            shift += 7
            if byte < 0x80:
                break
        at += size
        return data[at - size:at]

    header = text()
    (count,) = struct.unpack_from('<i', data, at)
    at += 4
    entries = []
    for _ in range(count):
        name = text()
        entries.append([name, *struct.unpack_from(ENTRY, data, at)])
        at += struct.calcsize(ENTRY)
    trailer = text()
    assert at == len(data), f'{path} goes on after its trailer'
    return header, entries, trailer


def write(path, header, entries, trailer):
    def text(value):
        out, size = b'', len(value)
        while size > 0x7f:
            out += bytes([(size & 0x7f) | 0x80])
            size >>= 7
        return out + bytes([size]) + value

    out = text(header) + struct.pack('<i', len(entries))
    for name, *numbers in entries:
        out += text(name) + struct.pack(ENTRY, *numbers)
    open(path, 'wb').write(out + text(trailer))
