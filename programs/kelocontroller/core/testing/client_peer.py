"""A client of the controller's protocol for the tests: runs one scenario
against a controller on 127.0.0.1 and writes "name=value" lines (bytes as
hexadecimal) to the result file.

Usage: client_peer.py <result file> <scenario> <tcp port> <udp port> <key hex>
"""
import hashlib
import hmac
import socket
import struct
import sys
import time
import zlib

HEAD = b"\xad\xde\xed\xfe"
TRAIL = b"\xed\xfe\xad\xde"


def frame(payload, claimed=None, trailer=TRAIL):
    length = len(payload) if claimed is None else claimed
    return HEAD + struct.pack("<I", length) + payload + trailer + b"\0\0\0\0"


def read_exact(sock, count):
    data = b""
    while len(data) < count:
        chunk = sock.recv(count - len(data))
        if not chunk:
            raise EOFError("closed after %d of %d bytes" % (len(data), count))
        data += chunk
    return data


def read_frame(sock):
    head = read_exact(sock, 8)
    (length,) = struct.unpack("<I", head[4:])
    return head + read_exact(sock, length + 8)


def payload_of(whole):
    return whole[8:-8]


def closed(sock, bound=10.0):
    """True when the controller closes the connection within the bound."""
    sock.settimeout(bound)
    try:
        return sock.recv(1) == b""
    except (socket.timeout, ConnectionResetError):
        return False


class Client:
    def __init__(self, port, key):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=20)
        self.nonce = payload_of(read_frame(self.sock))
        self.key = key

    def check(self, key=None):
        proof = hmac.new(key or self.key, self.nonce, hashlib.sha256).digest()
        self.sock.sendall(frame(proof))

    def ask(self, code, message=b""):
        self.sock.sendall(bytes([code]) + message)
        return read_frame(self.sock)


def scenario_discovery(out, tcp, udp, key):
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.settimeout(20)
    for name, datagram in (("hello", b"hello"), ("hundred", b"0123456789" * 10)):
        sock.sendto(datagram, ("127.0.0.1", udp))
        answer, _ = sock.recvfrom(100)
        out[name] = answer.hex()
    out["peer_port"] = str(sock.getsockname()[1])


def scenario_version(out, tcp, udp, key):
    client = Client(tcp, key)
    out["nonce_length"] = str(len(client.nonce))
    started = time.monotonic()
    out["version"] = client.ask(26).hex()
    out["version_seconds"] = "%.3f" % (time.monotonic() - started)


def scenario_account(out, tcp, udp, key):
    client = Client(tcp, key)
    client.check()
    out["account"] = client.ask(199).hex()
    # After the check codes without a handler take the unknown path and
    # the connection goes on.
    client.sock.sendall(bytes([250]))
    client.sock.sendall(bytes([251]))
    out["after_unknown"] = client.ask(26).hex()


def scenario_refused(out, tcp, udp, key):
    for code in (199, 206, 254, 231, 161):
        client = Client(tcp, key)
        out["refused_%d" % code] = payload_of(client.ask(code)).hex()
        out["closed_%d" % code] = str(closed(client.sock))
    client = Client(tcp, key)
    client.check(key=b"\x01" * 32)
    out["wrong_proof"] = payload_of(read_frame(client.sock)).hex()
    out["wrong_proof_closed"] = str(closed(client.sock))


def scenario_unknown(out, tcp, udp, key):
    # Before the check a code without a handler ends the connection, and
    # what was sent behind it is not read.
    client = Client(tcp, key)
    client.sock.sendall(bytes([250, 26]))
    out["refused_250"] = payload_of(read_frame(client.sock)).hex()
    out["closed_250"] = str(closed(client.sock))


def checked_client(tcp, key):
    client = Client(tcp, key)
    client.check()
    return client


def scenario_long_message(out, tcp, udp, key):
    client = checked_client(tcp, key)
    out["long_answer"] = payload_of(client.ask(190, frame(b"x" * 5000))).hex()
    out["after_long"] = client.ask(26).hex()
    client = checked_client(tcp, key)
    client.sock.sendall(bytes([190]) + frame(b"x" * 5000, trailer=b"\xed\xfe\xad\xdf"))
    out["bad_trailer_closed"] = str(closed(client.sock))
    client = checked_client(tcp, key)
    client.sock.sendall(bytes([190]) + HEAD + struct.pack("<I", 131073))
    out["too_long_closed"] = str(closed(client.sock))


def text_frame(text):
    return frame(text.encode("utf-16-le") + b"\0\0")


def reply_text(whole):
    return payload_of(whole).decode("utf-16-le").rstrip("\0")


READ_REQUESTS = (
    ("usage", 190, "FMT_KELO\x03K100001"),
    ("usage_hostile", 190, "FMT_OTHER\x03x'); DROP TABLE tblInstruments; --"),
    ("assignment", 185, "FMT_KELO\x03K100002"),
    ("search", 238, "Mül"),
    ("material", 252, "<?xml version='1.0' encoding='UTF-8' standalone='yes'?><OrlanData>"
     "<MatCheckJob option='1'><Material format='EAN'><MatScanCode>S&amp;1</MatScanCode></Material>"
     "</MatCheckJob></OrlanData>"),
)


def scenario_reads(out, tcp, udp, key):
    client = checked_client(tcp, key)
    for name, code, text in READ_REQUESTS:
        out[name] = reply_text(client.ask(code, text_frame(text)))
    # A client gone in the middle of its message gets nothing and leaves
    # no connection behind.
    for code in (190, 185, 238, 252):
        gone = checked_client(tcp, key)
        gone.sock.sendall(bytes([code]) + text_frame("FMT_KELO\x03K100001")[:12])
        gone.sock.close()
    out["after"] = reply_text(client.ask(26))


# An assignment of the documented charge K000001 to a patient, as the
# assignment client sends it.
ASSIGNMENT = ("AppMode=1\nPVS=Praxis\nPRXNR=77\nPATID=4711\nLASTNAME=Muster\nFIRSTNAME=Eva\n"
              "BIRTHDAY=1.2.1970\nDOCTOR=Dr. O'Zahn\nTimestamp=2026-01-30 10:00:00\n"
              "Zugewiesene Chargen=<OrlanData><ChargenJob><Charge format='FMT_KELO' proc='K000001'/>"
              "</ChargenJob></OrlanData>\nBemerkung=Notiz\n")


def stream_of(tcp, key, code, text):
    """The bytes a bulk transfer sends until the controller closes."""
    client = checked_client(tcp, key)
    client.sock.sendall(bytes([code]) + text_frame(text))
    data = b""
    while True:
        chunk = client.sock.recv(65536)
        if not chunk:
            return data
        data += chunk


def scenario_writes(out, tcp, udp, key):
    client = checked_client(tcp, key)
    out["assigned"] = reply_text(client.ask(236, text_frame(ASSIGNMENT)))
    # Gone in the middle of its assignment: nothing of it is written.
    gone = checked_client(tcp, key)
    whole = bytes([236]) + text_frame(ASSIGNMENT.replace("Muster", "Gone"))
    gone.sock.sendall(whole[: len(whole) // 2])
    gone.sock.close()
    history = stream_of(tcp, key, 254, "ALL:Muster,Eva:1970-02-01:")
    (length,) = struct.unpack("<I", history[:4])
    units = zlib.decompress(history[4:])
    out["history_length"] = str(length == len(units))
    out["history"] = units.decode("utf-16-le").rstrip("\0").encode("utf-8").hex()
    out["document"] = zlib.decompress(stream_of(tcp, key, 222, "K000001")).decode("latin-1")
    out["outside_bytes"] = str(len(stream_of(tcp, key, 222, "K000003")))
    out["package"] = zlib.decompress(stream_of(tcp, key, 30, "GetClientUpdate")).hex()
    out["after"] = reply_text(client.ask(26))


# A GDT client's assignment (application mode 2) of the documented charge
# K000001, a charge of the assignment system's process 50 and one
# material: the controller queues the GDT export of its documents.
GDT_ASSIGNMENT = ("AppMode=2\nPVS=Praxis\nPRXNR=77\nPATID=4711\nLASTNAME=M\u00fcller\nFIRSTNAME=J\u00fcrgen\n"
                  "BIRTHDAY=7.3.1961\nPOLICYNUMBER=A123\nTimestamp=2016-05-04 09:08:07\n"
                  "Zugewiesene Chargen=<OrlanData><ChargenJob><Charge format='FMT_KELO' proc='K000001'/>"
                  "<Charge format='FMT_ORLAN' proc='50' id='10' counterid='0' templ='0'/></ChargenJob></OrlanData>\n"
                  "MAT_ASSIGN=<OrlanData><MatCheckJob option='1'><Material format='X'><MatID>3</MatID></Material>"
                  "</MatCheckJob></OrlanData>\n")


def scenario_gdt_assignment(out, tcp, udp, key):
    client = checked_client(tcp, key)
    out["assigned"] = reply_text(client.ask(236, text_frame(GDT_ASSIGNMENT)))
    out["after"] = reply_text(client.ask(26))


VERIFY_REQUESTS = (("known", "sys\x11geheim"), ("no_separator", "sys"), ("two_separators", "Müller\x11x\x11y"))


def scenario_verify(out, tcp, udp, key):
    client = checked_client(tcp, key)
    for name, text in VERIFY_REQUESTS:
        out[name] = reply_text(client.ask(208, text_frame(text)))


def scenario_verify_unanswered(out, tcp, udp, key):
    client = checked_client(tcp, key)
    client.sock.sendall(bytes([208]) + text_frame("sys\x11geheim"))
    out["next_reply"] = reply_text(client.ask(26))


def scenario_verify_host(out, tcp, udp, key):
    client = checked_client(tcp, key)
    out["known"] = reply_text(client.ask(208, text_frame("sys\x11geheim")))
    # One user's failures in a row: the later ones are answered later.
    for attempt in range(5):
        started = time.monotonic()
        answer = reply_text(client.ask(208, text_frame("eve\x11guess%d" % attempt)))
        out["eve_%d" % attempt] = "%s|%.2f" % (answer, time.monotonic() - started)
    # Another user's failure is not slowed by them.
    started = time.monotonic()
    out["other"] = "%s|%.2f" % (reply_text(client.ask(208, text_frame("sys\x11wrong"))), time.monotonic() - started)


def scenario_verify_gone(out, tcp, udp, key):
    waiting = checked_client(tcp, key)
    waiting.sock.sendall(bytes([208]) + text_frame("sys\x11geheim"))
    # The host does not answer; the controller answers others meanwhile.
    time.sleep(1.0)
    out["version"] = reply_text(checked_client(tcp, key).ask(26))
    time.sleep(2.0)
    waiting.sock.close()


def scenario_silent(out, tcp, udp, key):
    client = checked_client(tcp, key)
    client.sock.sendall(bytes([190]))
    started = time.monotonic()
    out["silent_closed"] = str(closed(client.sock, bound=12.0))
    out["silent_seconds"] = "%.1f" % (time.monotonic() - started)


def raw_answer(sock, bound=20.0):
    """What the controller sends before it closes, unframed."""
    sock.settimeout(bound)
    data = b""
    try:
        while True:
            chunk = sock.recv(4096)
            if not chunk:
                return data.hex(), "True"
            data += chunk
    except (socket.timeout, ConnectionResetError):
        return data.hex(), "False"


def scenario_erp_requests(out, tcp, udp, key):
    unchecked = Client(tcp, key)
    out["unchecked"] = payload_of(unchecked.ask(234, b"CHRSID:8009")).hex()
    out["unchecked_closed"] = str(closed(unchecked.sock))
    for name, text in (("charge", b"CHRSID:8000"), ("both", b"INSTID::17 CHRSID:17"), ("neither", b"HELLO\0INSTID"),
                       ("long", b"CHRSID:8002" + b" " * 9000 + b"INSTID::18")):
        client = checked_client(tcp, key)
        client.sock.sendall(bytes([234]) + text)
        out[name], out[name + "_closed"] = raw_answer(client.sock)
    # A peer that does not wait for the answer still has its notice taken.
    gone = checked_client(tcp, key)
    gone.sock.sendall(bytes([234]) + b"CHRSID:8003")
    gone.sock.close()
    # Nothing within 5 s: no answer, and the connection reads its next code.
    silent = checked_client(tcp, key)
    silent.sock.sendall(bytes([234]))
    out["silent_closed"] = str(closed(silent.sock, bound=7.0))
    out["silent_version"] = silent.ask(26).hex()


def scenario_erp_slow(out, tcp, udp, key):
    client = checked_client(tcp, key)
    client.sock.sendall(bytes([234]) + b"INSTID::999")
    out["slow"], out["slow_closed"] = raw_answer(client.sock)
    # The ERP's procedure sleeps meanwhile; the controller answers on.
    versions = checked_client(tcp, key)
    slowest = 0.0
    for _ in range(8):
        started = time.monotonic()
        out["version"] = reply_text(versions.ask(26))
        slowest = max(slowest, time.monotonic() - started)
        time.sleep(0.5)
    out["slowest"] = "%.3f" % slowest


def scenario_crowd_cap(out, tcp, udp, key):
    """Fills the cap of silent connections of one address (the last
    argument) beside one checked client; one more silent connection then
    ends the oldest, and the checked client is still served."""
    checked = checked_client(tcp, key)
    silent = [Client(tcp, key) for _ in range(int(sys.argv[6]))]
    out["oldest_port"] = str(silent[0].sock.getsockname()[1])
    newest = Client(tcp, key)
    out["oldest_closed"] = str(closed(silent[0].sock, bound=5.0))
    out["checked_version"] = reply_text(checked.ask(26))
    out["newest_version"] = reply_text(newest.ask(26))
    for client in silent + [newest, checked]:
        client.sock.close()


def main():
    result, scenario, tcp, udp, key = sys.argv[1:6]
    out = {}
    globals()["scenario_" + scenario](out, int(tcp), int(udp), bytes.fromhex(key))
    with open(result, "w") as stream:
        for name, value in out.items():
            stream.write("%s=%s\n" % (name, value))


if __name__ == "__main__":
    main()
