#!/usr/bin/env python3
"""The controller's side of the login request for the tests: the client
check, then code 208 and "<user> U+0011 <password>" as UTF-16LE up to a
zero unit. Each request is written as its hexadecimal bytes, one line, to
the capture file; the answer depends on the user:

  alice    "0 U+0011 alice" for the password "right", else "1 U+0011 alice"
  mallory  "0 U+0011 alice" (an answer for another user)
  silent   nothing, the connection held open for 10 s
  chatty   1100 bytes beginning "0 U+0011"
  slow     "0 U+0011 slow" after 1 s
  garbled  "x U+0011 garbled"

Prints the port it listens on (127.0.0.1), then serves until ended.

usage: login_peer.py <key hex> <capture file>
"""
import hashlib
import hmac
import os
import socket
import struct
import sys
import threading
import time

HEAD = b"\xad\xde\xed\xfe"
TRAIL = b"\xed\xfe\xad\xde"
SEP = "\x11"


def frame(payload):
    return HEAD + struct.pack("<I", len(payload)) + payload + TRAIL + b"\0\0\0\0"


def read_exact(conn, count):
    data = b""
    while len(data) < count:
        chunk = conn.recv(count - len(data))
        if not chunk:
            raise EOFError()
        data += chunk
    return data


def read_text(conn):
    data = b""
    while True:
        unit = read_exact(conn, 2)
        if unit == b"\0\0":
            return data
        data += unit


def answer(text):
    return (text + "\0").encode("utf-16-le")


def reply_for(user, password):
    if user == "alice":
        return answer("0" + SEP + "alice") if password == "right" else answer("1" + SEP + "alice")
    if user == "mallory":
        return answer("0" + SEP + "alice")
    if user == "silent":
        time.sleep(10)
        return b""
    if user == "chatty":
        return answer("0" + SEP + "chatty" + "x" * 600)[:1100]
    if user == "slow":
        time.sleep(1)
        return answer("0" + SEP + "slow")
    if user == "garbled":
        return answer("x" + SEP + "garbled")
    return answer("2" + SEP + user)


def serve(conn, key, capture, lock):
    with conn:
        nonce = os.urandom(32)
        conn.sendall(frame(nonce))
        head = read_exact(conn, 8)
        (length,) = struct.unpack("<I", head[4:])
        proof = read_exact(conn, length + 8)[:length]
        if head[:4] != HEAD or not hmac.compare_digest(proof, hmac.new(key, nonce, hashlib.sha256).digest()):
            return
        if read_exact(conn, 1) != b"\xd0":
            return
        raw = read_text(conn)
        with lock, open(capture, "a") as out:
            out.write(raw.hex() + "\n")
        user, _, password = raw.decode("utf-16-le").partition(SEP)
        conn.sendall(reply_for(user, password))


def main():
    key = bytes.fromhex(sys.argv[1])
    capture = sys.argv[2]
    lock = threading.Lock()
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    print(listener.getsockname()[1], flush=True)
    while True:
        conn, _ = listener.accept()
        threading.Thread(target=serve, args=(conn, key, capture, lock), daemon=True).start()


if __name__ == "__main__":
    main()
