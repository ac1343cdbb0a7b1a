"""A Dürr HC50 that runs one program of lot 17 and then has its report and
its report PDF ready, for the run from the device to the record file
(http.server on loopback, HTTP/1.1; every answer closes the connection).

Usage: hc50_cycle_device.py PORT_FILE LOG_FILE PDF_FILE

The first status answer is broken JSON; the next two name the running
program of lot 17 with its readings, then the device is idle ("message").
The report of lot 17 is served as JSON, its PDF (PDF_FILE) as it is.
Requests are logged as "METHOD PATH?QUERY BODY".
"""
import json
import sys
import threading
from http.server import BaseHTTPRequestHandler
from urllib.parse import urlsplit

from device_simulator import log_request, serve_handler

lock = threading.Lock()
state = {"polls": 0}
STATUSES = [
    b'{"name":"message","object":{"text":ready}}',
    json.dumps({"name": "ProgramProgress", "object": {
        "lot": 17, "programName": "PROG_UNIVERSAL_134", "programPhase": 19, "timeRunning": 60,
        "temperature": 98.5, "pressure": 1.2}}).encode(),
    json.dumps({"name": "ProgramProgress", "object": {
        "lot": 17, "programName": "PROG_UNIVERSAL_134", "programPhase": 31, "timeRunning": 600,
        "temperature": 134.2, "pressure": 3.1}}).encode(),
]
IDLE = json.dumps({"name": "message", "text": "ready"}).encode()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send(self, status, data, media="application/json"):
        self.send_response(status)
        self.send_header("Content-Type", media)
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(data)
        self.close_connection = True

    def do_GET(self):
        url = urlsplit(self.path)
        log_request(sys.argv[2], "GET", url.path, url.query)
        if url.path == "/api/json/deviceinfo":
            return self.send(200, b'{"name":"DeviceInfo","object":{"sn":"HC50-0042"}}')
        if url.path == "/api/json/status":
            with lock:
                poll = state["polls"]
                state["polls"] += 1
            return self.send(200, STATUSES[poll] if poll < len(STATUSES) else IDLE)
        if url.query != "id=17":
            return self.send(404, b'{"error":"no such lot"}')
        if url.path == "/api/json/report":
            return self.send(200, json.dumps({"name": "Report", "object": {
                "programName": "PROG_UNIVERSAL_134", "programEndResult": "OK"}}).encode())
        if url.path == "/api/json/reportpdf":
            with open(sys.argv[3], "rb") as pdf:
                return self.send(200, pdf.read(), "application/pdf")
        return self.send(404, b'{"error":"no such resource"}')


if __name__ == "__main__":
    serve_handler(Handler, sys.argv[1])
