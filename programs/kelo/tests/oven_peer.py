#!/usr/bin/env python3
"""A drying oven's controller on loopback for the program's tests.

    oven_peer.py <port file> <go file> <actual degrees> <set degrees>

Listens on 127.0.0.1, writes its port into the port file once it listens,
and answers each read request (STX, 0xB1, code, sum, ETX) with the value
of that code (STX, ACK, four bytes, sum, ETX) once the go file exists:
until then a connected program polls and hears nothing, so that a client
can be in place before the first value arrives. Temperatures are sent in
1/32 degree, big-endian.
"""
import os
import socket
import sys

ACTUAL_CODES = {0x2D, 0x40}  # function line, box
SET_CODES = {0x27, 0x3A}


def answer(code, actual, set_point):
    if code in ACTUAL_CODES:
        values = [actual >> 8, actual & 0xFF, 0, 0]
    elif code in SET_CODES:
        values = [set_point >> 8, set_point & 0xFF, 0, 0]
    else:
        values = [0, 0, 0, 0]
    return bytes([0x02, 0x06] + values + [(0x06 + sum(values)) & 0xFF, 0x03])


def serve(connection, go_file, actual, set_point):
    pending = b""
    while True:
        data = connection.recv(256)
        if not data:
            return
        pending += data
        while len(pending) >= 5:
            start = pending.find(b"\x02\xb1")
            if start < 0:
                pending = b""
                break
            request, pending = pending[start:start + 5], pending[start + 5:]
            if len(request) < 5:
                pending = request + pending
                break
            if os.path.exists(go_file):
                connection.sendall(answer(request[2], actual, set_point))


def main():
    port_file, go_file = sys.argv[1], sys.argv[2]
    actual, set_point = (int(float(value) * 32) for value in sys.argv[3:5])
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(4)
    written = port_file + ".part"
    with open(written, "w") as out:
        out.write(str(listener.getsockname()[1]))
    os.rename(written, port_file)
    while True:
        connection, _ = listener.accept()
        with connection:
            try:
                serve(connection, go_file, actual, set_point)
            except OSError:
                pass


if __name__ == "__main__":
    main()
