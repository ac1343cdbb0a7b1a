"""The HTTP peer of the socket transport's tests.

Usage: http_peer.py PORT_FILE [--port N] [--tls CERT KEY] [--cut N] [--flood N]

Answers "GET /<n>" with the body "answer <n> connection <c> user <u>" (c
counts the connections the peer accepted, u is the X-User header) and keeps
the connection alive. --cut N: the first request for /N gets a header block
promising 100 bytes, 10 of them, and the connection closes. --flood N: the
first request for /N gets a header block promising a huge body and then
bytes until the client goes. --tls: the peer speaks TLS with that
certificate and key.
"""
import argparse
import http.server
import os
import socketserver
import ssl
import sys
import threading

lock = threading.Lock()
state = {"connections": 0, "cut": set(), "flooded": set()}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def setup(self):
        super().setup()
        with lock:
            state["connections"] += 1
            self.connection_number = state["connections"]

    def log_message(self, *args):
        pass

    def do_GET(self):
        number = self.path.lstrip("/")
        options = self.server.options
        with lock:
            cut = number == options.cut and number not in state["cut"]
            flood = number == options.flood and number not in state["flooded"]
            if cut:
                state["cut"].add(number)
            if flood:
                state["flooded"].add(number)
        if cut:
            self.wfile.write(b"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789")
            self.wfile.flush()
            self.close_connection = True
            return
        if flood:
            self.wfile.write(b"HTTP/1.1 200 OK\r\nContent-Length: 1000000000000\r\n\r\n")
            block = b"x" * 65536
            try:
                while True:
                    self.wfile.write(block)
            except OSError:
                pass
            self.close_connection = True
            return
        body = "answer %s connection %d user %s" % (number, self.connection_number, self.headers.get("X-User", ""))
        data = body.encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    allow_reuse_address = True
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("port_file")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--tls", nargs=2)
    parser.add_argument("--cut")
    parser.add_argument("--flood")
    options = parser.parse_args()
    server = Server(("127.0.0.1", options.port), Handler)
    server.options = options
    if options.tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(options.tls[0], options.tls[1])
        server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
    with open(options.port_file + ".tmp", "w") as out:
        out.write(str(server.server_address[1]))
    os.rename(options.port_file + ".tmp", options.port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
