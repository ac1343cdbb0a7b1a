"""A Zared DGS web service that serves the prepared SOAP answers of one
charge (http.server on loopback, HTTP/1.0), for the run that ends in a
record file.

Usage: zared_dgs_fixture_device.py PORT_FILE LOG_FILE ANSWERS

ANSWERS holds the answers one after the other, each beginning with its XML
declaration: the basic machine information, two state answers of the
running charge, the state answer that reports its data available, and the
charge's process protocol. The state answers are served in turn, the last
one from then on. Requests are logged as "POST OPERATION".
"""
import argparse
import re
import threading

from device_simulator import DocumentHandler, log_request, serve_handler

PATH = "/Service/DGSWebService.asmx"


def read_answers(path):
    with open(path, "rb") as source:
        text = source.read()
    starts = [m.start() for m in re.finditer(rb"<\?xml", text)] + [len(text)]
    return [text[a:b] for a, b in zip(starts, starts[1:])]


def handler_for(options, answers):
    lock = threading.Lock()
    polls = {"count": 0}
    basic, states, protocol = answers[0], answers[1:-1], answers[-1]

    class Handler(DocumentHandler):
        media = "application/soap+xml; charset=utf-8"

        def do_POST(self):
            length = int(self.headers.get("Content-Length") or 0)
            body = self.rfile.read(length).decode("utf-8", "replace") if length else ""
            found = re.search(r"<soap12:Body>\s*<(\w+) xmlns=", body)
            operation = found.group(1) if found else "?"
            log_request(options.log_file, "POST", operation, "")
            if self.path != PATH:
                return self.send_document(404, b"")
            if operation == "GetBasicMachineInfo":
                return self.send_document(200, basic)
            if operation == "GetMachineStateInfo":
                with lock:
                    index = min(polls["count"], len(states) - 1)
                    polls["count"] += 1
                return self.send_document(200, states[index])
            if operation == "GetMachineProcessProtocolInfo":
                return self.send_document(200, protocol)
            return self.send_document(400, b"")

    return Handler


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("port_file")
    parser.add_argument("log_file")
    parser.add_argument("answers")
    options = parser.parse_args()
    serve_handler(handler_for(options, read_answers(options.answers)), options.port_file)


if __name__ == "__main__":
    main()
