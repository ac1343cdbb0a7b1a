"""A Vavevovizu trophon with its JSON web interface, for the protocol's
tests (wsgiref on loopback).

Usage: trophon_device.py PORT_FILE LOG_FILE

Like a compliant HTTP/1.1 server it answers 400 to a request without a
Host header. The last cycle is 4711; its critical parameters and
parametric data are served for that number only. Requests are logged as
"METHOD PATH?QUERY BODY".
"""
import sys

from device_simulator import answer, read_request, serve


def application(log_file):
    def app(environ, start):
        _, path, query, _ = read_request(environ, log_file)
        if environ.get("SERVER_PROTOCOL") == "HTTP/1.1" and not environ.get("HTTP_HOST"):
            return answer(start, "400 Bad Request", {"error": "no host"})
        if path == "/data/deviceinfo/basic":
            return answer(start, "200 OK", {"serialNumber": "T2-77", "model": "trophon2"})
        if path == "/data/cycles/basic/lastcycle":
            return answer(start, "200 OK", {"cycleNumber": 4711, "result": "pass"})
        if query != "cycleId=4711":
            return answer(start, "404 Not Found", {"error": "no such cycle"})
        if path == "/data/cycles/criticalparameters/id":
            return answer(start, "200 OK", {"cycleId": 4711, "temperature": 56.1})
        if path == "/data/cycles/parametricdata/id":
            return answer(start, "200 OK", {"cycleId": 4711, "samples": [1, 2, 3]})
        return answer(start, "404 Not Found", {"error": "no such resource"})

    return app


if __name__ == "__main__":
    serve(application(sys.argv[2]), sys.argv[1])
