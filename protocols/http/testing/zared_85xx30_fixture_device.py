"""A Zared 85xx30 web interface that serves the reply bodies of a file in
which the protocol once wrapped them (<KeloData<Resource>Content>), for
the run from the device to the record file (wsgiref on loopback).

Usage: zared_85xx30_fixture_device.py PORT_FILE LOG_FILE REPLIES_FILE

The state page is the file's first state body with the device standing
by (state 2: a busy device's list is not read), the list its list body,
sent as text/plain so that the protocol has to pass it on in base64; the
block of a cycle id is the cycle body that names it, and a curve page the
graphic body whose record_count_offset is the offset asked for. Anything
else answers 404. Requests are logged as "METHOD PATH?QUERY BODY".
"""
import re
import sys
from urllib.parse import parse_qs

from device_simulator import read_request, serve, text_answer


def read_replies(path):
    with open(path, "rb") as replies:
        text = replies.read()
    bodies = {"State": [], "Spupros": [], "Cycle": [], "Graphic": []}
    for match in re.finditer(rb"<KeloData(\w+)Content>\n(.*?)</KeloData\1Content>\n", text, re.S):
        resource = match.group(1).decode()
        if resource in bodies and not match.group(2).startswith(b"<base64>"):
            bodies[resource].append(match.group(2))
    return bodies


def element(body, name):
    found = re.search(rb"<%s>([^<]*)</%s>" % (name, name), body)
    return found.group(1).decode().strip() if found else None


def application(log_file, bodies):
    def app(environ, start):
        _, path, query, _ = read_request(environ, log_file)
        arguments = {k: v[0] for k, v in parse_qs(query).items()}
        if path == "/info.xml":
            standing_by = re.sub(rb"(<device_state><val>)\d+(</val>)", rb"\g<1>2\g<2>", bodies["State"][0])
            return text_answer(start, standing_by)
        if path == "/process_data.xml":
            return text_answer(start, bodies["Spupros"][0], media="text/plain")
        protocol = arguments.get("protocol_id", "")
        if path == "/process_data_block.xml":
            for body in bodies["Cycle"]:
                if element(body, b"id") == protocol:
                    return text_answer(start, body)
        if path == "/process_data_graphic.xml":
            for body in bodies["Graphic"]:
                if element(body, b"record_count_offset") == arguments.get("offset"):
                    return text_answer(start, body)
        return text_answer(start, "<html>no such page</html>", status="404 Not Found", media="text/html")

    return app


def main():
    port_file, log_file, replies_file = sys.argv[1:4]
    serve(application(log_file, read_replies(replies_file)), port_file)


if __name__ == "__main__":
    main()
