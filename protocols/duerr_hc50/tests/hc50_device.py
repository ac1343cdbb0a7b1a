"""A Dürr HC50 with its JSON web interface, for the protocol's tests
(http.server on loopback, HTTP/1.1; every answer closes the connection).

Usage: hc50_device.py PORT_FILE LOG_FILE

The status names the running program's lot "L7" for the first two polls,
then the device is idle ("message"). The report of L7 is served as JSON;
its PDF in three chunks (Transfer-Encoding: chunked), of which only the
first starts with "%PDF". Requests are logged as "METHOD PATH?QUERY BODY".
"""
import json
import sys
import threading
from http.server import BaseHTTPRequestHandler
from urllib.parse import urlsplit

from device_simulator import log_request, serve_handler

PDF = b"%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\n" + bytes(range(256)) + b"\n%%EOF\n"
lock = threading.Lock()
state = {"polls": 0}


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send(self, status, body, media="application/json"):
        data = json.dumps(body).encode()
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
        if not self.headers.get("Host"):
            return self.send(400, {"error": "no host"})
        if url.path == "/api/json/deviceinfo":
            return self.send(200, {"name": "DeviceInfo", "serial": "HC-50-1"})
        if url.path == "/api/json/status":
            with lock:
                state["polls"] += 1
                running = state["polls"] <= 2
            if running:
                return self.send(200, {"name": "ProgramProgress", "lot": "L7", "progress": 40})
            return self.send(200, {"name": "message", "text": "ready"})
        if url.query != "id=L7":
            return self.send(404, {"error": "no such lot"})
        if url.path == "/api/json/report":
            return self.send(200, {"name": "Report", "lot": "L7", "result": "ok"})
        if url.path == "/api/json/reportpdf":
            self.send_response(200)
            self.send_header("Content-Type", "application/pdf")
            self.send_header("Transfer-Encoding", "chunked")
            self.send_header("Connection", "close")
            self.end_headers()
            for piece in (PDF[:20], PDF[20:150], PDF[150:]):
                self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
            self.wfile.write(b"0\r\n\r\n")
            self.close_connection = True
            return None
        return self.send(404, {"error": "no such resource"})


if __name__ == "__main__":
    serve_handler(Handler, sys.argv[1])
