"""A stand-in for the online service, on loopback, for the tests of the
internet engine and of those that use it.

    service_server.py LOG [CERT KEY]

Listens on 127.0.0.1 on a free port (HTTPS when given a certificate and its
key), prints "PORT <n>" and serves until it is killed. Every request that
arrives whole is appended to LOG as one line of tab-separated fields:
method, target, User-Agent, Content-Type, Authorization, Cache-Control, the
body in hexadecimal, Accept and Content-Length ("-" when none came). The first part of the path that names an
answer chooses it, else the last part does:

    status-<code>  that status, with a short body
    size-<n>       200 with n bytes "0123456789..." repeated
    empty          200 without a body
    slow           waits 3 s before answering
    garbage        a reply that is no HTTP at all
    cut            announces 1000 bytes, sends 10, closes
    chunked        200 with "%PDF-1.4 one two three" in chunks
    file-<name>    200 with the bytes of the file <name> beside LOG, 404
                   when there is none
    anything else  200 with the bytes of the file of that name beside LOG,
                   else with the body "answer"
"""
import http.server
import socketserver
import ssl
import os
import sys
import threading
import time


ANSWER_PREFIXES = ("status-", "size-", "file-")
ANSWER_WORDS = ("empty", "slow", "garbage", "cut", "chunked")


def names_answer(part):
    return part.startswith(ANSWER_PREFIXES) or part in ANSWER_WORDS


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def _serve(self):
        length = int(self.headers.get("Content-Length", "0") or 0)
        body = self.rfile.read(length) if length else b""
        if len(body) != length:
            return
        with open(self.server.log_path, "a") as log:
            fields = [self.command, self.path]
            for name in ("User-Agent", "Content-Type", "Authorization", "Cache-Control"):
                fields.append(self.headers.get(name, ""))
            fields.append(body.hex())
            fields.append(self.headers.get("Accept", ""))
            fields.append(self.headers.get("Content-Length", "-"))
            log.write("\t".join(fields) + "\n")
        parts = self.path.split("?", 1)[0].split("/")
        last = next((part for part in parts if names_answer(part)), parts[-1])
        beside = os.path.join(os.path.dirname(os.path.abspath(self.server.log_path)), os.path.basename(last))
        if last.startswith("status-"):
            self._answer(int(last[7:]), b"not here")
        elif last.startswith("size-"):
            n = int(last[5:])
            self._answer(200, (b"0123456789" * (n // 10 + 1))[:n])
        elif last.startswith("file-"):
            name = os.path.basename(last[5:])
            path = os.path.join(os.path.dirname(os.path.abspath(self.server.log_path)), name)
            if name and os.path.isfile(path):
                with open(path, "rb") as served:
                    self._answer(200, served.read())
            else:
                self._answer(404, b"no such file")
        elif last == "empty":
            self._answer(200, b"")
        elif last == "slow":
            time.sleep(3)
            self._answer(200, b"late")
        elif last == "garbage":
            self.wfile.write(b"\x00\x01garbage that is no reply\r\n\r\n")
            self.close_connection = True
        elif last == "cut":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"0123456789")
            self.wfile.flush()
            self.close_connection = True
        elif last == "chunked":
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            for piece in (b"%PDF-1.4", b" one", b" two", b" three"):
                self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
                self.wfile.flush()
                time.sleep(0.05)
            self.wfile.write(b"0\r\n\r\n")
        elif last and os.path.isfile(beside):
            with open(beside, "rb") as served:
                self._answer(200, served.read())
        else:
            self._answer(200, b"answer")

    def _answer(self, code, body):
        self.send_response(code)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    do_GET = _serve
    do_POST = _serve
    do_PUT = _serve
    do_DELETE = _serve


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def leave_with_parent():
    """The tests may die without stopping the service; it never outlives them."""
    parent = os.getppid()
    while os.getppid() == parent:
        time.sleep(0.2)
    os._exit(0)


def main():
    threading.Thread(target=leave_with_parent, daemon=True).start()
    server = Server(("127.0.0.1", 0), Handler)
    server.log_path = sys.argv[1]
    if len(sys.argv) > 3:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[2], sys.argv[3])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
