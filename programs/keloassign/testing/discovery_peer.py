"""Controllers answering the client's discovery for its tests: one UDP socket
per "<address>:<reply>" argument on the test port; each answers every
datagram with its reply text and writes what it received to the capture
file. Writes "ready" to the ready file once all listen.

Usage: discovery_peer.py <ready file> <capture file> <port> <address>:<reply> ...
"""
import os
import select
import socket
import sys


def main():
    ready_file, capture_file, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    sockets = {}
    for spec in sys.argv[4:]:
        address, reply = spec.split(":", 1)
        sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEPORT, 1)
        # Bound to the address alone it would not see the broadcast, so the
        # first binds the port on all addresses and answers for every one.
        sock.bind(("", port) if not sockets else (address, 0))
        sockets[sock] = (address, reply.encode())
    with open(ready_file + ".tmp", "w") as out:
        out.write("ready")
    os.rename(ready_file + ".tmp", ready_file)
    listener = next(iter(sockets))
    capture = open(capture_file, "w")
    while True:
        readable, _, _ = select.select([listener], [], [], 20)
        if not readable:
            break
        data, sender = listener.recvfrom(512)
        capture.write(data.hex() + "\n")
        capture.flush()
        for sock, (address, reply) in sockets.items():
            sock.sendto(reply, sender)


if __name__ == "__main__":
    main()
