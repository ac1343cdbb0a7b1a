"""A Zared device with the XKM professional interface, for the protocol's
tests (wsgiref on loopback).

Usage: zared_xkm_device.py PORT_FILE LOG_FILE [--busy N] [--scenario NAME ...]

One device "XK1" with the session "X1" for the login name "kelo" and the
password "Secret-7". Its state names the charge "4711" with the status 1
for the first N state requests (--busy, default 3), then reports the
status 0. The charge has three event items (indexes 0 to 2) and a graphic
of 250 records, answered in pages of up to 100 whatever the page size
asked for. Scenarios: fresh (logins are refused with 401 until the password
was set; setting it answers 204), failing-block (the charge's block is
answered 500), no-event-index (event pages carry no index), no-offsets
(record pages carry no offset and length). Requests are logged as
"METHOD PATH?QUERY BODY".
"""
import argparse
import json
import threading
from urllib.parse import parse_qs

from device_simulator import answer, read_request, serve

lock = threading.Lock()
state = {"states": 0, "password_set": False}
MEDIA = "application/vnd.zared.v1+json"


def xkm_answer(start, status, body):
    data = json.dumps(body).encode()
    start(status, [("Content-Type", MEDIA), ("Content-Length", str(len(data)))])
    return [data]


def application(options):
    def app(environ, start):
        method, path, query, body = read_request(environ, options.log_file)
        arguments = {k: v[0] for k, v in parse_qs(query).items()}
        scenario = options.scenario
        if path == "/Devices":
            return xkm_answer(start, "200 OK", {"Devices": [{"href": "XK1/"}]})
        if path == "/Devices/XK1/profSession" and method == "POST":
            request = json.loads(body)
            if "PasswordNew" in request:
                with lock:
                    state["password_set"] = True
                start("204 No Content", [])
                return [b""]
            refused = "fresh" in scenario and not state["password_set"]
            if refused or request.get("LoginName") != "kelo" or request.get("Password") != "Secret-7":
                return xkm_answer(start, "401 Unauthorized", {"error": "login"})
            return xkm_answer(start, "200 OK", {"SessionId": "X1"})
        if environ.get("HTTP_AUTHORIZATION") != "Bearer X1":
            return xkm_answer(start, "401 Unauthorized", {"error": "session"})
        if path == "/Devices/XK1/Ident":
            return xkm_answer(start, "200 OK", {"Model": "XKM"})
        if path == "/Devices/XK1/State":
            with lock:
                state["states"] += 1
                busy = state["states"] <= options.busy
            return xkm_answer(start, "200 OK", {"Status": 1, "pPDChargeID": "4711"} if busy else {"Status": 0})
        block = "/Devices/XK1/profProcessData/ProcessDataBlock/4711"
        graphic = "/Devices/XK1/profProcessData/ProcessDataGraphic/4711"
        if path == block:
            if "failing-block" in scenario:
                return xkm_answer(start, "500 Internal Server Error", {"error": "busy"})
            return xkm_answer(start, "200 OK", {"State": 0, "EventItemCount": 3, "GraphicData": True})
        if path.startswith(block + "/EventItemTable/"):
            index = int(path.rsplit("/", 1)[1])
            page = {"Text": "Event %d" % index}
            if "no-event-index" not in scenario:
                page["EventIndex"] = index
            return xkm_answer(start, "200 OK", page)
        if path == graphic:
            first = int(arguments.get("idx1", "0"))
            if arguments.get("idx2") == "0":
                return xkm_answer(start, "200 OK", {"RecordCountTotal": 250, "State": 0})
            if "no-offsets" in scenario:
                return xkm_answer(start, "200 OK", {"Records": []})
            return xkm_answer(start, "200 OK", {"RecordCountOffset": first, "RecordCountLength": min(100, 250 - first)})
        return answer(start, "404 Not Found", {"error": "no such resource"})

    return app


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("port_file")
    parser.add_argument("log_file")
    parser.add_argument("--busy", type=int, default=3)
    parser.add_argument("--scenario", nargs="*", default=[])
    options = parser.parse_args()
    serve(application(options), options.port_file)


if __name__ == "__main__":
    main()
