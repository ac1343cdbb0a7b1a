"""What the simulated Zared devices of the tests share: the wsgiref server
on loopback that writes its port into the port file once it listens, JSON
answers, and the log of the requests a device saw ("METHOD PATH?QUERY BODY"
on one line each)."""
import json
import os
import threading
from wsgiref.simple_server import WSGIRequestHandler, WSGIServer, make_server

_lock = threading.Lock()


class _QuietHandler(WSGIRequestHandler):
    def log_message(self, *args):
        pass


class _Server(WSGIServer):
    def handle_error(self, request, client_address):
        pass


def answer(start, status, body):
    data = json.dumps(body).encode()
    start(status, [("Content-Type", "application/json"), ("Content-Length", str(len(data)))])
    return [data]


def read_request(environ, log_file):
    """The method, path, query and body of a request, logged."""
    method = environ["REQUEST_METHOD"]
    path = environ.get("PATH_INFO", "")
    query = environ.get("QUERY_STRING", "")
    length = int(environ.get("CONTENT_LENGTH") or 0)
    body = environ["wsgi.input"].read(length).decode() if length else ""
    with _lock:
        with open(log_file, "a") as log:
            log.write("%s %s%s %s\n" % (method, path, "?" + query if query else "", body))
    return method, path, query, body


def serve(app, port_file):
    server = make_server("127.0.0.1", 0, app, server_class=_Server, handler_class=_QuietHandler)
    with open(port_file + ".tmp", "w") as out:
        out.write(str(server.server_address[1]))
    os.rename(port_file + ".tmp", port_file)
    server.serve_forever()
