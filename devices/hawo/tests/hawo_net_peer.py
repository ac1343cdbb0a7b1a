# A Hawo sealer on the network: listens on loopback, and when the system's
# socket connects sends its sealings as the sealer prints them, then stays
# connected and silent until the system closes the link or a minute passes.
# Arguments: port file (written once listening), sealings file.
import socket
import sys
import time

port_file, sealings_file = sys.argv[1], sys.argv[2]
data = open(sealings_file, 'rb').read()
server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
server.bind(('127.0.0.1', 0))
server.listen(1)
open(port_file, 'w').write(str(server.getsockname()[1]))
server.settimeout(60)
link, _ = server.accept()
link.sendall(data)
link.settimeout(1)
deadline = time.time() + 60
while time.time() < deadline:
    try:
        if not link.recv(4096):
            break
    except socket.timeout:
        pass
link.close()
