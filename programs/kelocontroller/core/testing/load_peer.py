"""The load of the controller's tests: many connections at once, each a
sequence of requests with good and bad ones mixed, over loopback.

Usage: load_peer.py <result file> <tcp port> <key hex> <connections> <requests per connection>

Good connections send version requests (26), account requests (199) after
the client check and unknown codes (250, which get no reply) and check that
each reply is exactly the one their request asked for. Besides them the
load opens connections that misbehave once each: a bad signature, a claim
too long, a peer that vanishes in the middle of a frame, a slow sender that
sends its usage check a byte at a time (answered "NA": the controller of
the test has no set). The result file counts what was sent and
answered as "name=value" lines.
"""
import asyncio
import hashlib
import hmac
import struct
import sys

HEAD = b"\xad\xde\xed\xfe"
TRAIL = b"\xed\xfe\xad\xde\0\0\0\0"


def frame(payload):
    return HEAD + struct.pack("<I", len(payload)) + payload + TRAIL


def text_frame(text):
    return frame(text.encode("utf-16-le") + b"\0\0")


VERSION = text_frame("1.6.60")
# The usage check's answer without a set to check against.
NOT_CHECKED = text_frame("NA")
ACCOUNT = text_frame("\x03")
counts = {"good_requests": 0, "good_replies": 0, "wrong_replies": 0, "unknown_sent": 0, "bad_signature": 0,
          "too_long": 0, "vanished": 0, "slow": 0, "failed_connections": 0}


async def read_frame(reader):
    head = await reader.readexactly(8)
    (length,) = struct.unpack("<I", head[4:])
    return head + await reader.readexactly(length + 8)


async def connect(port):
    reader, writer = await asyncio.open_connection("127.0.0.1", port)
    nonce = (await read_frame(reader))[8:-8]
    return reader, writer, nonce


async def good_connection(port, key, requests, index):
    try:
        reader, writer, nonce = await connect(port)
        writer.write(frame(hmac.new(key, nonce, hashlib.sha256).digest()))
        for number in range(requests):
            kind = (index + number) % 10
            # The last request is answered, so that none is left unhandled
            # when the connection ends.
            if kind == 0 and number < requests - 1:
                writer.write(bytes([250]))
                counts["unknown_sent"] += 1
                continue
            code, expected = (199, ACCOUNT) if kind in (1, 2) else (26, VERSION)
            writer.write(bytes([code]))
            counts["good_requests"] += 1
            reply = await read_frame(reader)
            counts["good_replies" if reply == expected else "wrong_replies"] += 1
        writer.close()
        await writer.wait_closed()
    except (OSError, asyncio.IncompleteReadError):
        counts["failed_connections"] += 1


async def bad_connection(port, key, kind):
    try:
        reader, writer, nonce = await connect(port)
        # Checked first, so that the usage check's message is read.
        writer.write(frame(hmac.new(key, nonce, hashlib.sha256).digest()))
        if kind == "bad_signature":
            writer.write(bytes([190]) + b"\xad\xde\x00\xfe" + b"\0" * 8)
        elif kind == "too_long":
            writer.write(bytes([190]) + HEAD + struct.pack("<I", 131073))
        elif kind == "vanished":
            writer.write(bytes([190]) + HEAD + struct.pack("<I", 100) + b"x" * 10)
            await writer.drain()
            writer.close()
            counts[kind] += 1
            return
        elif kind == "slow":
            for byte in bytes([190]) + text_frame("slow"):
                writer.write(bytes([byte]))
                await writer.drain()
                await asyncio.sleep(0.001)
            checked = await read_frame(reader)
            writer.write(bytes([26]))
            reply = await read_frame(reader)
            counts["slow" if (checked, reply) == (NOT_CHECKED, VERSION) else "wrong_replies"] += 1
            writer.close()
            return
        counts[kind] += 1
        await reader.read()  # the controller closes
        writer.close()
    except (OSError, asyncio.IncompleteReadError):
        counts["failed_connections"] += 1


async def run(port, key, connections, requests):
    tasks = [good_connection(port, key, requests, index) for index in range(connections)]
    kinds = ["bad_signature", "too_long", "vanished", "slow"]
    tasks += [bad_connection(port, key, kinds[index % len(kinds)]) for index in range(max(connections // 5, 4))]
    await asyncio.gather(*tasks)


def main():
    result, port, key, connections, requests = sys.argv[1:6]
    asyncio.run(run(int(port), bytes.fromhex(key), int(connections), int(requests)))
    with open(result, "w") as stream:
        for name, value in counts.items():
            stream.write("%s=%d\n" % (name, value))


if __name__ == "__main__":
    main()
