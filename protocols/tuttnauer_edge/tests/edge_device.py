"""A Tuttnauer Edge with its web interface, for the protocol's tests
(wsgiref on loopback).

Usage: edge_device.py PORT_FILE LOG_FILE

Like a compliant HTTP/1.1 server it answers 400 to a request without a
Host header. "/cycles/last" answers 4711. The history file of cycle 004711
is answered first with an HTML error page (503), then with the file.
Requests are logged as "METHOD PATH?QUERY BODY".
"""
import sys
import threading

from device_simulator import read_request, serve, text_answer

lock = threading.Lock()
state = {"files": 0}
FILE = b"Cycle 4711\r\nProgram: 134C Unwrapped\r\nResult: PASSED\r\n"


def text(start, status, data, media="text/plain"):
    return text_answer(start, data, status=status, media=media)


def application(log_file):
    def app(environ, start):
        _, path, _, _ = read_request(environ, log_file)
        if environ.get("SERVER_PROTOCOL") == "HTTP/1.1" and not environ.get("HTTP_HOST"):
            return text(start, "400 Bad Request", b"no host")
        if path == "/cycles/last":
            return text(start, "200 OK", b"4711")
        if path == "/files/HISTORY/cycle_004711.txt":
            with lock:
                state["files"] += 1
                first = state["files"] == 1
            if first:
                return text(start, "503 Service Unavailable", b"<html>Busy, try later</html>", "text/html")
            return text(start, "200 OK", FILE)
        return text(start, "404 Not Found", b"<html>Not found</html>", "text/html")

    return app


if __name__ == "__main__":
    serve(application(sys.argv[2]), sys.argv[1])
