"""A Zared device with the 862x professional REST interface, for the
protocol's tests (wsgiref on loopback).

Usage: zared_862x_device.py PORT_FILE LOG_FILE [--pin PIN] [--fixture FILE]

One device "ZQ8620" that pairs the device name "KeloZeq" with the pairing
PIN (a device token "D1"; without a PIN configured here every device login
is answered 400), registers it, logs in the user "kelo" with the password
"Secret-7" (user token "U1"), reports the status 10 and lists the cycles
105, 104, 103, newest first. Every request is appended to LOG_FILE as
"METHOD PATH?QUERY BODY" on one line.

With --fixture, the device answers what a parser fixture holds: the
identity, the list of recent cycles and the cycles of its data sets
("KeloData<Resource>Content", one JSON document each), with the status 10
so that the protocol asks for the list.
"""
import argparse
import json
from urllib.parse import parse_qs

from device_simulator import answer, read_request, serve


def read_fixture(path):
    """The bodies of a fixture's content data sets, by resource name."""
    bodies = {}
    decoder = json.JSONDecoder()
    with open(path, encoding="utf-8") as stream:
        text = stream.read()
    at = 0
    while True:
        while at < len(text) and text[at].isspace():
            at += 1
        if at >= len(text):
            return bodies
        document, at = decoder.raw_decode(text, at)
        for name, body in document.items():
            if name.startswith("KeloData") and name.endswith("Content"):
                bodies[name[len("KeloData"):-len("Content")]] = body


def application(options):
    served = read_fixture(options.fixture) if options.fixture else {}

    def app(environ, start):
        method, path, query, body = read_request(environ, options.log_file)
        arguments = {k: v[0] for k, v in parse_qs(query).items()}
        bearer = environ.get("HTTP_AUTHORIZATION", "")
        sessions = "/Devices/ZQ8620/profDisinfect/sessions"
        spupros = "/Devices/ZQ8620/profDisinfect/ipprofile/profprocessdata/spupros"
        if path == "/Devices":
            return answer(start, "200 OK", {"Devices": [{"href": "ZQ8620//"}]})
        if path == sessions + "/devicetoken" and method == "POST":
            if options.pin and arguments.get("PAIRING_PIN") == options.pin and arguments.get("DEVICE_NAME") == "KeloZeq":
                return answer(start, "200 OK", {"SESSION_TOKEN": "D1"})
            return answer(start, "400 Bad Request", {"error": "not paired"})
        if path == sessions + "/devices" and method == "POST":
            return answer(start, "200 OK", {"registered": arguments.get("DEVICE_NAME")})
        if path == sessions + "/users/login" and method == "POST":
            if bearer == "Bearer D1" and arguments.get("LOGIN_NAME") == "kelo" and arguments.get("PIN") == "Secret-7":
                return answer(start, "200 OK", {"SESSION_TOKEN": "U1"})
            return answer(start, "401 Unauthorized", {"error": "login"})
        if bearer != "Bearer U1":
            return answer(start, "401 Unauthorized", {"error": "session"})
        if path == "/Devices/ZQ8620/Ident":
            return answer(start, "200 OK", dict(served.get("Ident", {}), ProtocolVersion=2))
        if path == "/Devices/ZQ8620/State":
            return answer(start, "200 OK", {"Status": 10})
        if path == spupros:
            if "Spupros" in served:
                return answer(start, "200 OK", served["Spupros"])
            return answer(start, "200 OK", {"spupros": [{"CycleNo": n} for n in (105, 104, 103)]})
        if path == spupros + "/cycle":
            cycle = served.get("Cycle")
            if cycle is not None:
                if str(cycle.get("CycleNo")) == arguments.get("CycleNo"):
                    return answer(start, "200 OK", cycle)
                return answer(start, "404 Not Found", {"error": "no such cycle"})
            return answer(start, "200 OK", {"CycleNo": int(arguments["CycleNo"]), "Phases": [1, 2, 3]})
        return answer(start, "404 Not Found", {"error": "no such resource"})

    return app


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("port_file")
    parser.add_argument("log_file")
    parser.add_argument("--pin", default="")
    parser.add_argument("--fixture", default="")
    options = parser.parse_args()
    serve(application(options), options.port_file)


if __name__ == "__main__":
    main()
