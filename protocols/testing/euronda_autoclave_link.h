// The Euronda autoclave's side of its serial link, for the python3-serial
// scripts that play the autoclave: its CRC-16, computed bit by bit as the
// link does (the low bit tested after the shift, a variant no CRC library
// offers), its frames, its spelled texts and the check of every request
// against the frame the autoclave rebuilds. A script appends what the
// autoclave answers.
#pragma once

namespace kelo::protocol_testing {

inline constexpr const char* kEurondaAutoclaveLink = R"PY(
def crc(data):
    value = 0xFFFF
    for b in data:
        value ^= b
        for _ in range(8):
            value >>= 1
            if value & 1:
                value ^= 0xA001
    return value

def frame(data, address=1):
    body = b'%02X%04X' % (address, len(data)) + data
    return b'\x02' + body + b'%04X' % crc(body) + b'\x03'

def spelled(text):
    return b''.join(b'_' + bytes([c]) for c in text)

def expect(data):
    request = frame(data)
    got = s.read(len(request))
    if got != request:
        sys.stderr.write('expected %r, got %r\n' % (request, got))
        sys.exit(3)
)PY";

}  // namespace kelo::protocol_testing
