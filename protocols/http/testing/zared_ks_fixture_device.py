"""A Zared KS web interface that serves prepared documents of one finished
cycle (http.server on loopback, HTTP/1.0), for the run that ends in a
record file.

Usage: zared_ks_fixture_device.py PORT_FILE LOG_FILE FOLDER [--refuse-while FILE]

FOLDER holds ks_info.xml, ks_protocol.xml and the curve pages
ks_curve_<offset>.xml; the cycle's protocol id is 1234. A curve page is
served for the offset asked for; an offset with no page answers 404. The
process data page shows the cycle running for the first two polls and
finished after them, as a washer does.
While the file given with --refuse-while exists, every request answers
401, as a washer does whose password was changed.
Requests are logged as "METHOD PATH?QUERY ".
"""
import argparse
import os
from urllib.parse import parse_qs, urlsplit

from device_simulator import DocumentHandler, log_request, serve_handler

PROTOCOL_ID = "1234"
RUNNING_POLLS = 2


def handler_for(options):
    polls = {"count": 0}

    class Handler(DocumentHandler):
        def send_file(self, name):
            path = os.path.join(options.folder, name)
            if not os.path.isfile(path):
                self.send_document(404, b"")
                return
            with open(path, "rb") as document:
                self.send_document(200, document.read())

        def do_GET(self):
            parts = urlsplit(self.path)
            log_request(options.log_file, "GET", parts.path, parts.query)
            if options.refuse_while and os.path.exists(options.refuse_while):
                return self.send_document(401, b"")
            arguments = {k: v[0] for k, v in parse_qs(parts.query).items()}
            if parts.path == "/info.xml":
                return self.send_file("ks_info.xml")
            if parts.path == "/process_data.xml":
                polls["count"] += 1
                state = "active" if polls["count"] <= RUNNING_POLLS else "finished"
                return self.send_document(200, ("<process_data><protocol><id>%s</id><state>%s</state></protocol>"
                                                "</process_data>" % (PROTOCOL_ID, state)).encode())
            if arguments.get("protocol_id") != PROTOCOL_ID:
                return self.send_document(404, b"")
            if parts.path == "/process_data_block.xml":
                return self.send_file("ks_protocol.xml")
            if parts.path == "/process_data_graphic.xml":
                return self.send_file("ks_curve_%d.xml" % int(arguments.get("offset", "0")))
            return self.send_document(404, b"")

    return Handler


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("port_file")
    parser.add_argument("log_file")
    parser.add_argument("folder")
    parser.add_argument("--refuse-while")
    options = parser.parse_args()
    serve_handler(handler_for(options), options.port_file)


if __name__ == "__main__":
    main()
