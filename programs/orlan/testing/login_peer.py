#!/usr/bin/env python3
"""A controller that answers the login request as the real one cannot, for
the tests: the client check, then code 208 and one framed message of
"<user> U+0011 <password>" as UTF-16LE up to a zero unit. Each request's
text is written as its hexadecimal bytes, one line, to the capture file;
the framed answer depends on the user:

  alice    "alice U+0011 0" for the password "right", else "alice U+0011 1"
  carol    "carol U+0011 0" for the password "Tansy-Quill-4729", else
           "carol U+0011 1" (a password no file holds by chance)
  mallory  "alice U+0011 0" (an answer for another user)
  silent   nothing, the connection held open for 10 s
  chatty   a frame of 1100 bytes beginning "chatty U+0011 0"
  slow     "slow U+0011 0" after 1 s
  garbled  "garbled U+0011 x"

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


def read_frame(conn):
    head = read_exact(conn, 8)
    (length,) = struct.unpack("<I", head[4:])
    payload = read_exact(conn, length + 8)[:length]
    return payload if head[:4] == HEAD else None


def read_text(conn):
    payload = read_frame(conn) or b""
    end = 0
    while end + 1 < len(payload) and payload[end:end + 2] != b"\0\0":
        end += 2
    return payload[:end]


def answer(text):
    return frame((text + "\0").encode("utf-16-le"))


def reply_for(user, password):
    if user == "alice":
        return answer("alice" + SEP + ("0" if password == "right" else "1"))
    if user == "carol":
        return answer("carol" + SEP + ("0" if password == "Tansy-Quill-4729" else "1"))
    if user == "mallory":
        return answer("alice" + SEP + "0")
    if user == "silent":
        time.sleep(10)
        return b""
    if user == "chatty":
        return frame(("chatty" + SEP + "0" + "x" * 600).encode("utf-16-le")[:1100])
    if user == "slow":
        time.sleep(1)
        return answer("slow" + SEP + "0")
    if user == "garbled":
        return answer("garbled" + SEP + "x")
    return answer(user + SEP + "2")


def serve(conn, key, capture, lock):
    with conn:
        nonce = os.urandom(32)
        conn.sendall(frame(nonce))
        proof = read_frame(conn)
        if proof is None or not hmac.compare_digest(proof, hmac.new(key, nonce, hashlib.sha256).digest()):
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
