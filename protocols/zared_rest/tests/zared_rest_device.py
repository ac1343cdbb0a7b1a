"""A Zared device with the REST interface of the 868x, 85xx32, 7111 and 863x
families, for the protocols' tests (wsgiref on loopback).

Usage: zared_rest_device.py PORT_FILE LOG_FILE [--family F] [--password P]
                            [--scenario NAME ...]

It answers as the interface's documentation shows: one device "ZQ4711", a
session "S1" for the login name "kelo" and the password P, the cycle list
105, 104, 103 (oldest first for the 7111 family), cycle 104 with two event
items (7 and 12) and a graphic of 250 records, cycle 105 with one event
item (3) and no graphic. Every request is appended to LOG_FILE as
"METHOD PATH?QUERY BODY" on one line.

Scenarios: cycle-error (104 answers 500 the first time), hostile-device
(the device list names "../../etc"), no-graphic-href (the graphic list has
no href), empty-pages (the record table answers a length of 0), fresh
(the first login is refused with 401 until the password was set).
"""
import argparse
import json
import threading

from device_simulator import answer, read_request, serve

lock = threading.Lock()
state = {"password_set": False, "cycle_errors": 0}


def application(options):
    cycles = {"104": {"State": 0, "EventItemCount": 2, "GraphicData": True},
              "105": {"State": 0, "EventItemCount": 1, "GraphicData": False}}
    events = {"104": ["7", "12"], "105": ["3"]}

    def app(environ, start):
        method, path, query, body = read_request(environ, options.log_file)
        parts = path.strip("/").split("/")
        if path == "/Devices":
            href = "../../etc" if "hostile-device" in options.scenario else "ZQ4711/"
            return answer(start, "200 OK", {"Devices": [{"href": href}]})
        if len(parts) < 3 or parts[1] != "ZQ4711":
            return answer(start, "404 Not Found", {"error": "no such device"})
        rest = parts[2:]
        if rest == ["profSession"] and method == "POST":
            request = json.loads(body)
            if "PasswordNew" in request:
                with lock:
                    state["password_set"] = True
                return answer(start, "200 OK", {})
            fresh = "fresh" in options.scenario and not state["password_set"]
            if fresh or request.get("LoginName") != "kelo" or request.get("Password") != options.password:
                return answer(start, "401 Unauthorized", {"error": "login"})
            return answer(start, "200 OK", {"SessionId": "S1"})
        if environ.get("HTTP_AUTHORIZATION") != "Bearer S1":
            return answer(start, "403 Forbidden", {"error": "session"})
        if rest == ["Ident"]:
            return answer(start, "200 OK", {"ProtocolVersion": 3, "SerialNumber": "4711"})
        if rest == ["State"]:
            return answer(start, "200 OK", {"Status": 1})
        if rest == ["profProcessData", "ProcessDataBlock"]:
            listed = ["105", "104", "103"]
            if options.family == "7111":
                listed.reverse()
            return answer(start, "200 OK", {"ProcessDataBlocks": [{"href": c + "/"} for c in listed]})
        if len(rest) >= 3 and rest[:2] == ["profProcessData", "ProcessDataBlock"]:
            cycle = rest[2]
            if len(rest) == 3:
                with lock:
                    fail = "cycle-error" in options.scenario and cycle == "104" and state["cycle_errors"] == 0
                    if fail:
                        state["cycle_errors"] += 1
                if fail:
                    return answer(start, "500 Internal Server Error", {"error": "busy"})
                return answer(start, "200 OK", dict(cycles[cycle], Cycle=int(cycle)))
            if rest[3:] == ["EventItemTable"]:
                return answer(start, "200 OK", {"EventItems": [{"href": e} for e in events[cycle]]})
            if len(rest) == 5:
                return answer(start, "200 OK", {"EventIndex": int(rest[4]), "Text": "Event %d" % int(rest[4])})
        if rest == ["profProcessData", "ProcessDataGraphic"]:
            if "no-graphic-href" in options.scenario:
                return answer(start, "200 OK", {"Graphics": []})
            return answer(start, "200 OK", {"Graphics": [{"href": "105/"}, {"href": "104/"}]})
        if len(rest) == 3 and rest[:2] == ["profProcessData", "ProcessDataGraphic"]:
            arguments = dict(p.split("=", 1) for p in query.split("&") if "=" in p)
            first = int(arguments.get("idx1", "0"))
            size = int(arguments.get("idx2", "100"))
            page = 0 if "empty-pages" in options.scenario else min(size, 250 - first)
            return answer(start, "200 OK", {"RecordCountTotal": 250, "RecordCountOffset": first,
                                             "RecordCountLength": page})
        return answer(start, "404 Not Found", {"error": "no such resource"})

    return app


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("port_file")
    parser.add_argument("log_file")
    parser.add_argument("--family", default="868x")
    parser.add_argument("--password", default="Secret-7")
    parser.add_argument("--scenario", nargs="*", default=[])
    options = parser.parse_args()
    serve(application(options), options.port_file)


if __name__ == "__main__":
    main()
