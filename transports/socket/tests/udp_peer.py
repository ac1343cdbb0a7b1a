"""The UDP peer of the socket transport's tests.

Usage: udp_peer.py PORT_FILE

Every datagram D it receives is answered with "echo:" + D from its own
socket, after a datagram "stranger" that another socket of the peer sends
to the same sender first (the transport must take only its peer's).
"""
import os
import socket
import sys


def main():
    server = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    server.bind(("127.0.0.1", 0))
    stranger = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    with open(sys.argv[1] + ".tmp", "w") as out:
        out.write(str(server.getsockname()[1]))
    os.rename(sys.argv[1] + ".tmp", sys.argv[1])
    while True:
        data, sender = server.recvfrom(65536)
        stranger.sendto(b"stranger", sender)
        server.sendto(b"echo:" + data, sender)


if __name__ == "__main__":
    main()
