// The framing of a scripted Mike3 controller (python3-serial, the port in
// `s`): its DLE-stuffed answers with their sum, what it expects to read, and
// one exchange of a request, its answer and the host's acknowledgement.
#pragma once

namespace kelo::mike3 {

namespace mike3_test {

inline constexpr const char* kControllerFraming = R"(
def answer(data):
    wire = bytearray(b'\x10\x06\x01')
    for b in data:
        wire.append(b)
        if b == 0x10:
            wire.append(b)
    wire.append(sum(data) & 0xFF)
    return bytes(wire)

def expect(request):
    got = s.read(len(request))
    if got != request:
        sys.exit('read %r, expected %r' % (got, request))

def exchange(request, data):
    expect(request)
    s.write(answer(data)); s.flush()
    expect(b'\x10\x06\x01')
)";

}  // namespace mike3_test

}  // namespace kelo::mike3
