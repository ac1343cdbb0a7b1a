"""A Zared DGS web service (SOAP 1.2 over HTTP), for the protocol's tests
(wsgiref on loopback).

Usage: zared_dgs_device.py PORT_FILE LOG_FILE [--faults N]

Like a compliant HTTP/1.1 server it answers 400 to a request without a
Host header. The machine state reports the charge "C-1" without data for
the first three state requests, then the charge "C-2" with its data
available. The first N process protocol requests (--faults, default 0) are
answered with a SOAP fault (status 500). Requests are logged as
"OPERATION CHARGE HOST" on one line each.
"""
import argparse
import re
import threading

from device_simulator import serve

lock = threading.Lock()
state = {"states": 0, "faults": 0}


def envelope(inner):
    return ('<?xml version="1.0" encoding="utf-8"?>\n<soap:Envelope '
            'xmlns:soap="http://www.w3.org/2003/05/soap-envelope"><soap:Body>%s</soap:Body></soap:Envelope>' % inner)


def respond(start, status, text):
    data = text.encode()
    start(status, [("Content-Type", "application/soap+xml; charset=utf-8"), ("Content-Length", str(len(data)))])
    return [data]


def application(options):
    def app(environ, start):
        length = int(environ.get("CONTENT_LENGTH") or 0)
        body = environ["wsgi.input"].read(length).decode() if length else ""
        host = environ.get("HTTP_HOST", "")
        found = re.search(r"<soap12:Body>\s*<(\w+) xmlns=", body)
        operation = found.group(1) if found else "?"
        charge = re.search(r"<chargeID>(.*?)</chargeID>", body)
        with lock:
            with open(options.log_file, "a") as log:
                log.write("%s %s %s\n" % (operation, charge.group(1) if charge else "-", host or "-"))
        if environ.get("SERVER_PROTOCOL") == "HTTP/1.1" and not host:
            start("400 Bad Request", [("Content-Type", "text/plain"), ("Content-Length", "0")])
            return [b""]
        if environ["PATH_INFO"] != "/Service/DGSWebService.asmx" or environ["REQUEST_METHOD"] != "POST":
            start("404 Not Found", [("Content-Type", "text/plain"), ("Content-Length", "0")])
            return [b""]
        if operation == "GetBasicMachineInfo":
            return respond(start, "200 OK", envelope("<GetBasicMachineInfoResponse><machineName>DGS-1</machineName>"
                                                     "</GetBasicMachineInfoResponse>"))
        if operation == "GetMachineStateInfo":
            with lock:
                state["states"] += 1
                later = state["states"] > 3
            charge_text = "<chargeCounter>%s</chargeCounter><chargeDataAvailable>%d</chargeDataAvailable><nr>1</nr>" % (
                ("C-2", 1) if later else ("C-1", 0))
            return respond(start, "200 OK", envelope("<GetMachineStateInfoResponse><charge>%s</charge>"
                                                     "</GetMachineStateInfoResponse>" % charge_text))
        if operation == "GetMachineProcessProtocolInfo":
            with lock:
                fault = state["faults"] < options.faults
                if fault:
                    state["faults"] += 1
            if fault:
                return respond(start, "500 Internal Server Error", envelope(
                    "<soap:Fault><soap:Code><soap:Value>soap:Receiver</soap:Value></soap:Code>"
                    "<soap:Reason><soap:Text xml:lang=\"en\">busy</soap:Text></soap:Reason></soap:Fault>"))
            return respond(start, "200 OK", envelope("<GetMachineProcessProtocolInfoResponse><processProtocol>%s"
                                                     "</processProtocol></GetMachineProcessProtocolInfoResponse>"
                                                     % (charge.group(1) if charge else "")))
        return respond(start, "400 Bad Request", envelope("<soap:Fault/>"))

    return app


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("port_file")
    parser.add_argument("log_file")
    parser.add_argument("--faults", type=int, default=0)
    options = parser.parse_args()
    serve(application(options), options.port_file)


if __name__ == "__main__":
    main()
