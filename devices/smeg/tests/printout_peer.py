"""A steriliser behind a serial device server, for the Smeg run test.

Usage: printout_peer.py PORT_FILE PRINTOUT

Listens on loopback, writes its port into PORT_FILE, and sends the bytes of
PRINTOUT to the first client that connects, then holds the connection
until the client closes it.
"""
import os
import socket
import sys


def main():
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.bind(("127.0.0.1", 0))
    server.listen(1)
    with open(sys.argv[1] + ".tmp", "w") as out:
        out.write(str(server.getsockname()[1]))
    os.rename(sys.argv[1] + ".tmp", sys.argv[1])
    with open(sys.argv[2], "rb") as printout:
        data = printout.read()
    client, _ = server.accept()
    client.sendall(data)
    while client.recv(4096):
        pass


if __name__ == "__main__":
    main()
