# A device's FTP server for the transport tests: anonymous, rooted in a test
# folder. "garbage" answers every connection with a line that is no FTP reply.
import os
import socket
import sys

mode, root, port_file, port, perm = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5]


def announce(bound):
    with open(port_file + ".tmp", "w") as f:
        f.write(str(bound))
    os.rename(port_file + ".tmp", port_file)


if mode == "garbage":
    s = socket.socket()
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.bind(("127.0.0.1", port))
    s.listen(8)
    announce(s.getsockname()[1])
    while True:
        c, _ = s.accept()
        c.sendall(b"\x00\x01 no ftp here \xff\r\n")
        c.close()
else:
    import logging
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer

    logging.disable(logging.CRITICAL)
    authorizer = DummyAuthorizer()
    authorizer.add_anonymous(root, perm=perm)
    FTPHandler.authorizer = authorizer
    server = FTPServer(("127.0.0.1", port), FTPHandler)
    announce(server.address[1])
    server.serve_forever()
