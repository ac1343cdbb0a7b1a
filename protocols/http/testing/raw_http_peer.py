"""An HTTP peer that answers with exactly the bytes it is asked for.

Usage: raw_http_peer.py PORT_FILE

Each request's body is the answer in hexadecimal, in pieces separated by
'|'; the peer writes the pieces one by one with a pause between them (so
that they arrive in separate reads) and then closes the connection.
"""
import binascii
import os
import socket
import socketserver
import sys
import time


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        data = b""
        while b"\r\n\r\n" not in data:
            more = self.request.recv(65536)
            if not more:
                return
            data += more
        head, body = data.split(b"\r\n\r\n", 1)
        length = 0
        for line in head.split(b"\r\n")[1:]:
            name, _, value = line.partition(b":")
            if name.strip().lower() == b"content-length":
                length = int(value.strip())
        while len(body) < length:
            more = self.request.recv(65536)
            if not more:
                return
            body += more
        self.request.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        for index, piece in enumerate(body.split(b"|")):
            if index:
                time.sleep(0.05)
            self.request.sendall(binascii.unhexlify(piece))
        self.request.shutdown(socket.SHUT_WR)


class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True


def main():
    server = Server(("127.0.0.1", 0), Handler)
    port_file = sys.argv[1]
    with open(port_file + ".tmp", "w") as out:
        out.write(str(server.server_address[1]))
    os.rename(port_file + ".tmp", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
