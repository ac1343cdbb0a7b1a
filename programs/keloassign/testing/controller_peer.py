"""The controller's side of the client protocol for the client's tests: one
connection on 127.0.0.1, the client check, then answers by scenario. Writes
its TCP port to the port file once listening (scenario "no-nonce" accepts
and never sends the client check's nonce), and every request it read
(code and text bytes as hexadecimal, one per line) to the capture file.

Usage: controller_peer.py <port file> <capture file> <scenario> <key hex>
"""
import hashlib
import hmac
import os
import socket
import struct
import sys
import threading
import time
import xml.etree.ElementTree as ElementTree
import zlib

HEAD = b"\xad\xde\xed\xfe"
TRAIL = b"\xed\xfe\xad\xde"
NO_TEXT = (26, 199)
# Threaded requests, answered by one byte and a close.
THREADED = (254, 30)
# The installer the update request (30) streams, compressed.
INSTALLER = b"#!/bin/sh\n# KeloAssign client update\n" + bytes(range(256)) * 64


def frame(payload, claimed=None):
    length = len(payload) if claimed is None else claimed
    return HEAD + struct.pack("<I", length) + payload + TRAIL + b"\0\0\0\0"


def text_frame(text):
    return frame(text.encode("utf-16-le") + b"\0\0")


def read_exact(sock, count):
    data = b""
    while len(data) < count:
        chunk = sock.recv(count - len(data))
        if not chunk:
            raise EOFError
        data += chunk
    return data


def read_frame(sock):
    head = read_exact(sock, 8)
    (length,) = struct.unpack("<I", head[4:])
    return head + read_exact(sock, length + 8)


def read_assignment(request):
    """What the controller records of an assignment message, as one line."""
    text = request[9:-10].decode("utf-16-le")
    fields = {}
    for line in text.split("\n"):
        key, _, value = line.partition("=")
        fields.setdefault(key, value)
    charges = ElementTree.fromstring(fields["Zugewiesene Chargen"].encode("utf-8"))
    materials = ElementTree.fromstring(fields["MAT_ASSIGN"].encode("utf-8"))
    job = charges.find("ChargenJob")
    procs = [charge.get("proc", "-") for charge in job]
    ids = [instrument.get("id") for charge in job for instrument in charge]
    mats = [material.findtext("MatID") for material in materials.find("MatCheckJob")]
    return "assignment %s procs=%s instruments=%s materials=%s lastname=%s remarks=%s" % (
        charges.tag, ",".join(procs), ",".join(ids), ",".join(mats), fields.get("LASTNAME", ""),
        fields["Bemerkung"])


SCRIPTS = {}


def load_script(path):
    with open(path, encoding="utf-8") as lines:
        return [(int(code), text) for code, _, text in (line.rstrip("\n").partition("\t") for line in lines) if code]


ANSWERS = {190: "ok:12345", 185: "NO_ASSIGN", 199: "svc\u0003secret", 26: "1.6.60-beta"}


def answer(sock, capture, scenario, count, code, request):
    # "stream-close:<file>" sends the file's bytes raw and closes,
    # "stream-hold:<file>" sends them and keeps the connection open;
    # "assignment" parses an assignment message and answers 236 with "OK".
    if scenario.startswith("stream-"):
        how, path = scenario[len("stream-"):].split(":", 1)
        with open(path, "rb") as data:
            sock.sendall(data.read())
        if how == "hold":
            time.sleep(15)
        return False
    if scenario == "drop":
        return False
    if scenario.startswith("script:"):
        # One "<code>\t<answer>" line per answer, taken in order by the
        # requests of that code; "!drop" closes, "!none" sends nothing.
        script = SCRIPTS.setdefault(scenario, load_script(scenario[len("script:"):]))
        for index, (expected, text) in enumerate(script):
            if expected == code:
                del script[index]
                if text == "!drop":
                    return False
                if text != "!none":
                    sock.sendall(text_frame(text))
                return True
        sock.sendall(text_frame(ANSWERS.get(code, "NA")))
        return True
    if scenario == "assignment":
        capture.write(read_assignment(request) + "\n")
        capture.flush()
        if code == 236:
            sock.sendall(text_frame("OK"))
        return True
    if scenario == "late" and count == 0:
        time.sleep(0.3)
        sock.sendall(text_frame("LATE"))
        capture.write("late-sent\n")
        capture.flush()
    elif scenario == "oversized":
        sock.sendall(frame(b"", claimed=3 * 1024 * 1024))
    elif scenario == "truncated":
        sock.sendall(frame(b"x" * 100)[:30])
        return False
    elif scenario == "silence":
        pass
    else:
        sock.sendall(text_frame(ANSWERS.get(code, "NA")))
    return True


class SharedCapture:
    """The capture file of several connections, one line at a time."""

    def __init__(self, path):
        self.out = open(path, "w")
        self.lock = threading.Lock()

    def write(self, line):
        with self.lock:
            self.out.write(line)

    def flush(self):
        with self.lock:
            self.out.flush()

    def close(self):
        pass


def serve_many(server, capture_file, scenario, key):
    """"multi+<scenario>": every connection (the standing one and those of
    threaded requests) is served at once; a threaded request's answer is
    closed after it was sent."""
    capture = SharedCapture(capture_file)
    while True:
        try:
            conn, _ = server.accept()
        except socket.timeout:
            return
        threading.Thread(target=serve, args=(conn, capture, scenario, key), daemon=True).start()


def serve(conn, capture, scenario, key):
    conn.settimeout(20)
    nonce = os.urandom(32)
    conn.sendall(frame(nonce))
    proof = read_frame(conn)[8:-8]
    if not hmac.compare_digest(proof, hmac.new(key, nonce, hashlib.sha256).digest()):
        conn.close()
        return
    serve_requests(conn, capture, scenario, True)
    conn.close()


def serve_requests(conn, capture, scenario, close_threaded):
    count = 0
    try:
        while True:
            code = read_exact(conn, 1)
            request = code if code[0] in NO_TEXT else code + read_frame(conn)
            capture.write(request.hex() + "\n")
            capture.flush()
            if close_threaded and code[0] in THREADED:
                # The installer whole; for a charge list a first byte, so
                # the request counts as started, then no list.
                conn.sendall(zlib.compress(INSTALLER) if code[0] == 30 else b"\0")
                break
            if not answer(conn, capture, scenario, count, code[0], request):
                break
            count += 1
    except (EOFError, OSError):
        pass


def main():
    port_file, capture_file, scenario, key_hex = sys.argv[1:5]
    key = bytes.fromhex(key_hex)
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", 0))
    server.listen(4)
    server.settimeout(20)
    with open(port_file + ".tmp", "w") as out:
        out.write(str(server.getsockname()[1]))
    os.rename(port_file + ".tmp", port_file)
    if scenario.startswith("multi+"):
        serve_many(server, capture_file, scenario[len("multi+"):], key)
        return
    conn, _ = server.accept()
    conn.settimeout(20)
    if scenario == "no-nonce":
        # Accepts and never starts the client check.
        time.sleep(20)
        conn.close()
        return
    nonce = os.urandom(32)
    conn.sendall(frame(nonce))
    capture = open(capture_file, "w")
    proof = read_frame(conn)[8:-8]
    if not hmac.compare_digest(proof, hmac.new(key, nonce, hashlib.sha256).digest()):
        capture.write("refused\n")
        capture.close()
        conn.sendall(text_frame("DENIED"))
        conn.close()
        return
    capture.write("checked\n")
    capture.flush()
    serve_requests(conn, capture, scenario, False)
    capture.close()
    conn.close()


if __name__ == "__main__":
    main()
