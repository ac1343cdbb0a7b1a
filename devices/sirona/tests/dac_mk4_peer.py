# A Sirona DAC Mk4 on the network: answers the protocol version request
# (version 2) and each subscription with its report (an empty one for the
# machine information, the first history and an idle status from the
# parser's composed reports), then sends the status reports of a cycle and
# the first of the next on its own and writes the done file. Exits 3 on a
# request it does not know.
# Arguments: port file (written at once), history reports, cycle reports,
# done file.
import socket
import sys
import time

port_file, history_file, cycle_file, done = sys.argv[1:5]


def reports(path):
    data = open(path, 'rb').read()
    return [data[at + 6:at + 70] for at in range(0, len(data) - 69, 70)]


history, start, _ = reports(history_file)
cycle = reports(cycle_file)
idle = bytearray(start)
idle[5] = 1  # stage 1: no cycle
version = bytes([0xFF, 0x01, 0, 0, 2]) + bytes(59)
answers = {0: bytes(64), 1: history, 2: bytes(idle)}

sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
sock.bind(('127.0.0.1', 0))
open(port_file, 'w').write(str(sock.getsockname()[1]))
sock.settimeout(60)
while True:
    request, peer = sock.recvfrom(256)
    if len(request) != 64:
        sys.exit(3)
    if request[0] == 0xFF:
        sock.sendto(version, peer)
    elif request[0] == 0 and request[2] in answers:
        sock.sendto(answers[request[2]], peer)
        if request[2] == 2:
            break
    else:
        sys.exit(3)
for report in cycle:
    time.sleep(0.3)
    sock.sendto(report, peer)
# The next cycle's first report: the device asking for a second record shows
# that every report of the first was read.
time.sleep(0.3)
sock.sendto(start, peer)
open(done, 'w').close()
time.sleep(2)
