"""Clients of a running controller, one after the other, then many at
once, then a crowd that never says who it is.

Usage: crowd_peer.py <result file> <tcp port> <successive> <at once> <silent>

A client connects, reads its nonce, asks for the version (26) and closes.
The silent connections take their nonce and then send nothing; while they
are held one more client asks for the version, and the peer then waits
until the controller has closed every silent connection. The result file
holds "name=value" lines: the clients that got the version in each round,
the silent connections the controller closed, and the seconds the last of
them took.
"""
import asyncio
import resource
import struct
import sys
import time

HEAD = b"\xad\xde\xed\xfe"
TRAIL = b"\xed\xfe\xad\xde\0\0\0\0"
VERSION = "1.6.60"
# Each step of a client; far beyond what a served one takes.
STEP_BOUND = 20.0
# For the controller to close every silent connection.
SILENT_BOUND = 90.0


async def read_frame(reader):
    head = await reader.readexactly(8)
    if head[:4] != HEAD:
        raise ValueError("bad signature")
    (length,) = struct.unpack("<I", head[4:])
    whole = await reader.readexactly(length + 8)
    return whole[:length]


async def ask_version(port):
    """True when the controller answers the version request."""
    writer = None
    try:
        reader, writer = await asyncio.wait_for(asyncio.open_connection("127.0.0.1", port), STEP_BOUND)
        await asyncio.wait_for(read_frame(reader), STEP_BOUND)
        writer.write(bytes([26]))
        reply = await asyncio.wait_for(read_frame(reader), STEP_BOUND)
        return reply.decode("utf-16-le").rstrip("\0") == VERSION
    except (OSError, asyncio.TimeoutError, asyncio.IncompleteReadError, ValueError):
        return False
    finally:
        if writer is not None:
            writer.close()


async def silent_connection(port):
    """A connection that takes its nonce and says nothing; returns it."""
    reader, writer = await asyncio.wait_for(asyncio.open_connection("127.0.0.1", port), STEP_BOUND)
    return reader, writer


async def until_closed(reader, writer):
    """True when the controller ends the connection within the bound."""
    try:
        while await asyncio.wait_for(reader.read(4096), SILENT_BOUND):
            pass
        return True
    except asyncio.TimeoutError:
        return False
    except OSError:
        return True
    finally:
        writer.close()


async def run(port, successive, at_once, silent):
    out = {}
    served = 0
    for _ in range(successive):
        served += await ask_version(port)
    out["successive"] = served
    out["at_once"] = sum(await asyncio.gather(*(ask_version(port) for _ in range(at_once))))

    held = []
    for _ in range(silent):
        try:
            held.append(await silent_connection(port))
        except (OSError, asyncio.TimeoutError):
            break
    out["silent_opened"] = len(held)
    started = time.monotonic()
    out["served_while_held"] = int(await ask_version(port))
    out["silent_closed"] = sum(await asyncio.gather(*(until_closed(r, w) for r, w in held)))
    out["silent_seconds"] = "%.1f" % (time.monotonic() - started)
    out["served_after"] = int(await ask_version(port))
    return out


def main():
    result, port, successive, at_once, silent = sys.argv[1:6]
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    wanted = int(silent) + int(at_once) + 64
    if soft < wanted:
        resource.setrlimit(resource.RLIMIT_NOFILE, (min(wanted, hard), hard))
    out = asyncio.run(run(int(port), int(successive), int(at_once), int(silent)))
    with open(result, "w") as stream:
        for name, value in out.items():
            stream.write("%s=%s\n" % (name, value))


if __name__ == "__main__":
    main()
