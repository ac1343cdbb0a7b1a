"""The write load of the controller's tests: many assignment clients at
once over loopback, each in rounds of one connection that assigns a charge
to a patient of its own (236), checks a charge's usage (190) and asks for
that patient's history (254, after which the controller closes), for as
many rounds as given. Every tenth round of a client vanishes in the middle
of an assignment of a patient named "Gone...", which must leave nothing
behind; the clients are staggered, so that some vanish at once.

Usage: write_load_peer.py <result file> <tcp port> <key hex> <clients> <rounds>

The result file counts, as "name=value" lines, the assignments answered
"OK", the replies that were not the sender's own, the vanished clients and
the connections that failed; "usage" is the usage check's reply as hex.
"""
import asyncio
import hashlib
import hmac
import struct
import sys
import zlib

HEAD = b"\xad\xde\xed\xfe"
TRAIL = b"\xed\xfe\xad\xde\0\0\0\0"
counts = {"assigned": 0, "refused": 0, "wrong_replies": 0, "histories": 0, "vanished": 0,
          "failed_connections": 0, "rounds": 0}
usage_replies = set()


def text_frame(text):
    payload = text.encode("utf-16-le") + b"\0\0"
    return HEAD + struct.pack("<I", len(payload)) + payload + TRAIL


async def read_frame(reader):
    head = await reader.readexactly(8)
    (length,) = struct.unpack("<I", head[4:])
    return (await reader.readexactly(length + 8))[:length]


def text_of(payload):
    return payload.decode("utf-16-le").rstrip("\0")


def assignment(name, stamp):
    return ("AppMode=1\nPVS=Praxis\nPATID=1\nLASTNAME=%s\nFIRSTNAME=Eva\nBIRTHDAY=1.2.1970\n"
            "Timestamp=%s\nZugewiesene Chargen=<OrlanData><ChargenJob><Charge format='FMT_KELO' proc='K000001'/>"
            "</ChargenJob></OrlanData>\nBemerkung=%s\n" % (name, stamp, name))


async def checked(port, key):
    reader, writer = await asyncio.open_connection("127.0.0.1", port)
    nonce = await read_frame(reader)
    writer.write(HEAD + struct.pack("<I", 32) + hmac.new(key, nonce, hashlib.sha256).digest() + TRAIL)
    return reader, writer


async def round_trip(port, key, client, number):
    name = "P%d_%d" % (client, number)
    stamp = "T%d-%d" % (client, number)
    reader, writer = await checked(port, key)
    writer.write(bytes([236]) + text_frame(assignment(name, stamp)))
    reply = text_of(await read_frame(reader))
    if reply != "OK":
        counts["refused"] += 1
    else:
        counts["assigned"] += 1
    writer.write(bytes([190]) + text_frame("FMT_KELO\x03K000001"))
    usage_replies.add(await read_frame(reader))
    writer.write(bytes([254]) + text_frame("ALL:%s,Eva:1970-02-01:" % name))
    stream = await reader.read()
    writer.close()
    (length,) = struct.unpack("<I", stream[:4])
    units = zlib.decompress(stream[4:])
    history = text_of(units)
    own = len(units) == length and (history.startswith(stamp + "\x02") if reply == "OK" else history == "NOT_FOUND")
    counts["histories" if own else "wrong_replies"] += 1


async def vanish(port, key, client, number):
    _, writer = await checked(port, key)
    whole = bytes([236]) + text_frame(assignment("Gone%d_%d" % (client, number), "G"))
    writer.write(whole[: len(whole) // 2])
    await writer.drain()
    writer.close()
    counts["vanished"] += 1


async def client_rounds(port, key, client, rounds):
    for number in range(rounds):
        try:
            if (number + client) % 10 == 9:
                await vanish(port, key, client, number)
            else:
                await round_trip(port, key, client, number)
            counts["rounds"] += 1
        except (OSError, asyncio.IncompleteReadError, zlib.error, struct.error):
            counts["failed_connections"] += 1


async def run(port, key, clients, rounds):
    await asyncio.gather(*(client_rounds(port, key, client, rounds) for client in range(clients)))


def main():
    result, port, key, clients, rounds = sys.argv[1:6]
    asyncio.run(run(int(port), bytes.fromhex(key), int(clients), int(rounds)))
    counts["usage_kinds"] = len(usage_replies)
    lines = ["%s=%d" % item for item in counts.items()]
    lines.append("usage=" + b"".join(sorted(usage_replies)).hex())
    with open(result, "w") as stream:
        stream.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
