# A Sterrad NX on the network: connects to the system's server, sends its
# first message, waits for its acknowledgement (NE 0x01) and for the server
# to close the connection, then sends the second message on a new one and
# writes the done file. Exits 3 on a wrong or missing acknowledgement.
# Arguments: port file (written at once), port, messages file, done file.
import socket
import struct
import sys
import time

port_file, port, messages_file, done = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
open(port_file, 'w').write(str(port))
data = open(messages_file, 'rb').read()
messages = []
at = data.find(b'NE')
while at >= 0 and at + 6 <= len(data):
    total = struct.unpack('<I', data[at + 2:at + 6])[0]
    messages.append(data[at:at + total])
    at = data.find(b'NE', at + total)


def connect():
    deadline = time.time() + 30
    while True:
        try:
            return socket.create_connection(('127.0.0.1', port), timeout=30)
        except OSError:
            if time.time() > deadline:
                raise
            time.sleep(0.05)


def expect_acknowledgement(link):
    answer = b''
    while len(answer) < 3:
        chunk = link.recv(3 - len(answer))
        if not chunk:
            break
        answer += chunk
    if answer != b'NE\x01':
        sys.stderr.write('acknowledgement %r\n' % answer)
        sys.exit(3)
    rest = link.recv(16)
    if rest:
        sys.stderr.write('more than the acknowledgement: %r\n' % rest)
        sys.exit(3)


first, second = messages[0], messages[1]
link = connect()
link.sendall(first)
expect_acknowledgement(link)
link.close()
# The next cycle on a connection of its own.
link = connect()
link.sendall(second)
open(done, 'w').close()
while True:
    time.sleep(1)
