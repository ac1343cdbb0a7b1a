"""A TecnoGaz gateway service for the Aura protocol's tests (wsgiref on
loopback).

Usage: aura_gateway.py PORT_FILE LOG_FILE

It answers only requests with a Host header and the token "T0k" in
"x-tgz-distro-token" (else 400 or 401 with an error object). For the serial
"SN1" the cycle list names the cycles 7 (2022-06-17) and 8 (2022-06-18) on
one page; each report has one element; each stream has 150 elements,
served in pages of the size asked for. Requests are logged as
"METHOD PATH?QUERY BODY".
"""
import sys
from urllib.parse import parse_qs

from device_simulator import answer, read_request, serve

DAYS = {"7": "2022-06-17", "8": "2022-06-18"}


def paged(total, page, size, content):
    count = max(0, min(size, total - (page - 1) * size))
    return {"content": content[:count], "number": page - 1, "size": size, "numberOfElements": count,
            "totalElements": total}


def application(log_file):
    def app(environ, start):
        _, path, query, _ = read_request(environ, log_file)
        if not environ.get("HTTP_HOST"):
            return answer(start, "400 Bad Request", {"error": "no host"})
        if environ.get("HTTP_X_TGZ_DISTRO_TOKEN") != "T0k":
            return answer(start, "401 Unauthorized", {"error": "token"})
        arguments = {k: v[0] for k, v in parse_qs(query).items()}
        if arguments.get("tgzSn") != "SN1":
            return answer(start, "200 OK", {"error": "unknown serial"})
        page, size = int(arguments.get("page", "1")), int(arguments.get("size", "100"))
        base = "/tgzgateway/services/aura"
        if path == base + "/streamCyclesByDate":
            cycles = [{"idCycle": int(c), "cycleStart": d + "T09:30:00"} for c, d in sorted(DAYS.items())]
            return answer(start, "200 OK", paged(len(cycles), page, size, cycles))
        cycle = arguments.get("idCycle", "")
        if DAYS.get(cycle) != arguments.get("day"):
            return answer(start, "200 OK", {"error": "no such cycle"})
        if path == base + "/rptCycle":
            return answer(start, "200 OK", paged(1, page, size, [{"idCycle": int(cycle), "result": "OK"}]))
        if path == base + "/streamCycle":
            samples = [{"t": i, "p": 100 + i} for i in range(150)]
            return answer(start, "200 OK", paged(150, page, size, samples[(page - 1) * size:]))
        return answer(start, "404 Not Found", {"error": "no such resource"})

    return app


if __name__ == "__main__":
    serve(application(sys.argv[2]), sys.argv[1])
