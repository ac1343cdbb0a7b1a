"""A Vavevovizu trophon that speaks TLS, for the run from the device to a
record file (wsgiref on loopback, wrapped by python3's ssl module).

Usage: trophon_tls_device.py PORT_FILE LOG_FILE CERT KEY ANSWERS

ANSWERS is a file of the four wrapped answers the parser reads
({"DataDeviceInfoBasic": ...}{"DataCyclesBasicLastcycle": ...} ...); each
body is served on its path, the cycle's data for its cycle number only.
Requests are logged as "METHOD PATH?QUERY BODY".
"""
import json
import ssl
import sys

from device_simulator import _announce, _QuietHandler, _Server, read_request, text_answer
from wsgiref.simple_server import make_server

PATHS = {
    "/data/deviceinfo/basic": "DataDeviceInfoBasic",
    "/data/cycles/basic/lastcycle": "DataCyclesBasicLastcycle",
    "/data/cycles/criticalparameters/id": "DataCyclesCriticalparameters",
    "/data/cycles/parametricdata/id": "DataCyclesParametricdata",
}


def read_answers(path):
    text = open(path, encoding="utf-8").read()
    decoder, answers, at = json.JSONDecoder(), {}, 0
    while at < len(text):
        block, at = decoder.raw_decode(text, at)
        answers.update(block)
    return answers


def application(log_file, answers):
    cycle = "cycleId=%d" % answers["DataCyclesBasicLastcycle"]["cycleNumber"]

    def app(environ, start):
        _, path, query, _ = read_request(environ, log_file)
        name = PATHS.get(path)
        if name is None or (path.endswith("/id") and query != cycle):
            return text_answer(start, json.dumps({"error": "no such resource"}), status="404 Not Found",
                               media="application/json")
        return text_answer(start, json.dumps(answers[name], ensure_ascii=False), media="application/json")

    return app


if __name__ == "__main__":
    port_file, log_file, cert, key, answers_file = sys.argv[1:6]
    server = make_server("127.0.0.1", 0, application(log_file, read_answers(answers_file)), server_class=_Server,
                         handler_class=_QuietHandler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    _announce(server, port_file)
