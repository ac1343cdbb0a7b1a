"""A Zared device with the KS web interface, for the protocol's tests
(wsgiref on loopback, HTTP/1.0).

Usage: zared_ks_device.py PORT_FILE LOG_FILE [--active N] [--close]

Its process data page names the protocol "4711", active for the first N
polls (--active, default 2) and finished after them. The protocol's block
has two event items (indexes 0 and 1); its graphic has 300 records, served
in pages of up to 250 from the offset asked for. With --close the pages
carry no Content-Length: the body ends when the device closes the
connection. Requests are logged as "METHOD PATH?QUERY BODY".
"""
import argparse
import threading
from urllib.parse import parse_qs

from device_simulator import read_request, serve, text_answer

lock = threading.Lock()
state = {"polls": 0}
TOTAL = 300


def page(start, options, text):
    return text_answer(start, text, options.close)


def application(options):
    def app(environ, start):
        _, path, query, _ = read_request(environ, options.log_file)
        arguments = {k: v[0] for k, v in parse_qs(query).items()}
        if path == "/info.xml":
            return page(start, options, "<info><serial>KS-1</serial></info>")
        if path == "/process_data.xml":
            with lock:
                state["polls"] += 1
                running = state["polls"] <= options.active
            return page(start, options, "<process_data><protocol><id>4711</id><state>%s</state></protocol>"
                        "</process_data>" % ("active" if running else "finished"))
        if arguments.get("protocol_id") != "4711":
            start("404 Not Found", [("Content-Type", "text/plain"), ("Content-Length", "0")])
            return [b""]
        if path == "/process_data_block.xml":
            return page(start, options, "<block><state>finished</state><event_item_count>2</event_item_count>"
                        "<event_item event_index=\"0\">Start</event_item>"
                        "<event_item event_index=\"1\">End</event_item></block>")
        if path == "/process_data_graphic.xml":
            offset = int(arguments.get("offset", "0"))
            length = max(0, min(int(arguments.get("length", "0")), TOTAL - offset))
            return page(start, options, "<graphic><state>finished</state>"
                        "<record_count_offset>%d</record_count_offset><record_count_length>%d</record_count_length>"
                        "<record_count_total>%d</record_count_total></graphic>" % (offset, length, TOTAL))
        start("404 Not Found", [("Content-Type", "text/plain"), ("Content-Length", "0")])
        return [b""]

    return app


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("port_file")
    parser.add_argument("log_file")
    parser.add_argument("--active", type=int, default=2)
    parser.add_argument("--close", action="store_true")
    options = parser.parse_args()
    serve(application(options), options.port_file)


if __name__ == "__main__":
    main()
