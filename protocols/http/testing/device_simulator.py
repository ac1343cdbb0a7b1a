"""What the simulated devices of the tests share: the wsgiref server (or,
for answers that wsgiref cannot frame, an http.server handler) on loopback
that writes its port into the port file once it listens, JSON answers, and
the log of the requests a device saw ("METHOD PATH?QUERY BODY" on one line
each)."""
import json
import os
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from wsgiref.simple_server import WSGIRequestHandler, WSGIServer, make_server

_lock = threading.Lock()


class _QuietHandler(WSGIRequestHandler):
    def log_message(self, *args):
        pass


class _Server(WSGIServer):
    def handle_error(self, request, client_address):
        pass


class DocumentHandler(BaseHTTPRequestHandler):
    """An http.server handler of HTTP/1.0 that answers whole documents of
    its media type with their length and prints nothing."""

    protocol_version = "HTTP/1.0"
    media = "text/xml"

    def log_message(self, *arguments):
        pass

    def send_document(self, status, body):
        self.send_response(status)
        self.send_header("Content-Type", self.media)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def answer(start, status, body):
    data = json.dumps(body).encode()
    start(status, [("Content-Type", "application/json"), ("Content-Length", str(len(data)))])
    return [data]


def text_answer(start, text, close=False, status="200 OK", media="text/xml"):
    """A text answer; with close it carries no length, so that the server
    (HTTP/1.0) ends it by closing the connection."""
    data = text.encode() if isinstance(text, str) else text
    headers = [("Content-Type", media)]
    if close:
        start(status, headers)
        return [data[:5], data[5:]]
    start(status, headers + [("Content-Length", str(len(data)))])
    return [data]


def read_request(environ, log_file):
    """The method, path, query and body of a request, logged."""
    method = environ["REQUEST_METHOD"]
    path = environ.get("PATH_INFO", "")
    query = environ.get("QUERY_STRING", "")
    length = int(environ.get("CONTENT_LENGTH") or 0)
    body = environ["wsgi.input"].read(length).decode() if length else ""
    log_request(log_file, method, path, query, body)
    return method, path, query, body


def log_request(log_file, method, path, query, body=""):
    with _lock:
        with open(log_file, "a") as log:
            log.write("%s %s%s %s\n" % (method, path, "?" + query if query else "", body))


def _announce(server, port_file):
    with open(port_file + ".tmp", "w") as out:
        out.write(str(server.server_address[1]))
    os.rename(port_file + ".tmp", port_file)
    server.serve_forever()


def serve(app, port_file):
    _announce(make_server("127.0.0.1", 0, app, server_class=_Server, handler_class=_QuietHandler), port_file)


def serve_handler(handler, port_file):
    """Serves an http.server request handler class instead of an app."""
    _announce(ThreadingHTTPServer(("127.0.0.1", 0), handler), port_file)
