"""A Zared device with the 85xx30 web interface, for the protocol's tests
(wsgiref on loopback, HTTP/1.0).

Usage: zared_85xx30_device.py PORT_FILE LOG_FILE [--close]

Its state page reports the device state 1; its list names the protocols
105, 104 and 103, newest first. Each protocol's block is finished; its
graphic has 250 records, served in pages of up to the length asked for
from the offset asked for. With --close the pages carry no
Content-Length: the body ends when the device closes the connection.
Requests are logged as "METHOD PATH?QUERY BODY".
"""
import argparse
from urllib.parse import parse_qs

from device_simulator import read_request, serve, text_answer

TOTAL = 250


def page(start, options, text, status="200 OK", media="text/xml"):
    return text_answer(start, text, options.close, status, media)


def application(options):
    def app(environ, start):
        _, path, query, _ = read_request(environ, options.log_file)
        arguments = {k: v[0] for k, v in parse_qs(query).items()}
        if path == "/info.xml":
            return page(start, options, "<info><device_state><val>1</val></device_state></info>")
        if path == "/process_data.xml":
            return page(start, options, "<list>%s</list>" % "".join(
                "<protocol><id>%d</id></protocol>" % i for i in (105, 104, 103)))
        protocol = arguments.get("protocol_id", "")
        if protocol not in ("104", "105"):
            return page(start, options, "<html>no such protocol</html>", "404 Not Found", "text/html")
        if path == "/process_data_block.xml":
            return page(start, options, "<block><id>%s</id><state>finished</state></block>" % protocol)
        if path == "/process_data_graphic.xml":
            offset = int(arguments.get("offset", "0"))
            length = max(0, min(int(arguments.get("length", "0")), TOTAL - offset))
            return page(start, options, "<graphic><id>%s</id><record_count_offset>%d</record_count_offset>"
                        "<record_count_length>%d</record_count_length><record_count_total>%d"
                        "</record_count_total></graphic>" % (protocol, offset, length, TOTAL))
        return page(start, options, "<html>no such page</html>", "404 Not Found", "text/html")

    return app


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("port_file")
    parser.add_argument("log_file")
    parser.add_argument("--close", action="store_true")
    options = parser.parse_args()
    serve(application(options), options.port_file)


if __name__ == "__main__":
    main()
