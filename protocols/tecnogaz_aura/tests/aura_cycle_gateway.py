"""A TecnoGaz gateway service that serves one finished Aura cycle, for the
run from the gateway to a record file (wsgiref on loopback).

Usage: aura_cycle_gateway.py PORT_FILE LOG_FILE

For the serial "SN1" and the token "T0k" the cycle list names the cycles
416 and 417 (2024-12-27); the report of 417 and its stream of three samples
(pages of the size asked for, the last one marked "last") are answered in
UTF-8. Requests are logged as "METHOD PATH?QUERY BODY".
"""
import json
import sys
from urllib.parse import parse_qs

from device_simulator import read_request, serve, text_answer

DAY = "2024-12-27"
START = 1735293600000  # 2024-12-27 10:00 UTC
REPORT = {
    "deviceInfo": {"tgSerNumber": "SN1"},
    "header": {"rUN_MODE": ["B", "Prion"], "nUMERO_CICLO": 417, "tEMPERATURA_DI_STER": 1340,
               "uTENTE_START_CICLO": "Anaïs", "uTC_START_TIMESTAMP": START},
    "outcome": {"uTC_STOP_TIMESTAMP": START + 1800000, "rPT_ESITO_CICLO": 1},
    "cycles": [{"durataCiclo": 300, "faseAutoclavePerWifi": "Vuoto", "tftTempCamT1": 25.5},
               {"faseAutoclavePerWifi": "Sterilizzazione", "tftTempCamT1": 134.2}],
}
SAMPLES = [
    {"tftTempCamT1": 25.5, "tftPressRelCamera": -1200, "utcTimestamp": START, "wcFase": 1, "numeroCicli": 417},
    {"tftTempCamT1": 134.2, "tftPressRelCamera": 1150, "utcTimestamp": START + 600000, "wcFase": 2},
    {"tftTempCamT1": 120, "tftPressRelCamera": -400, "utcTimestamp": START + 1800000, "wcFase": 2},
]


def paged(total, page, size, content):
    first = (page - 1) * size
    count = max(0, min(size, total - first))
    return {"content": content[first:first + count], "number": page - 1, "size": size, "numberOfElements": count,
            "totalElements": total, "last": first + count >= total}


def utf8(start, body):
    return text_answer(start, json.dumps(body, ensure_ascii=False), media="application/json")


def application(log_file):
    def app(environ, start):
        _, path, query, _ = read_request(environ, log_file)
        if environ.get("HTTP_X_TGZ_DISTRO_TOKEN") != "T0k":
            return utf8(start, {"error": "token"})
        arguments = {k: v[0] for k, v in parse_qs(query).items()}
        page, size = int(arguments.get("page", "1")), int(arguments.get("size", "100"))
        base = "/tgzgateway/services/aura"
        if arguments.get("tgzSn") != "SN1":
            return utf8(start, {"error": "unknown serial"})
        if path == base + "/streamCyclesByDate":
            cycles = [{"idCycle": c, "cycleStart": DAY + "T09:30:00"} for c in (416, 417)]
            return utf8(start, paged(len(cycles), page, size, cycles))
        if arguments.get("idCycle") != "417" or arguments.get("day") != DAY:
            return utf8(start, {"error": "no such cycle"})
        if path == base + "/rptCycle":
            return utf8(start, dict(REPORT, **{"number": 0, "size": size, "numberOfElements": 1, "totalElements": 1}))
        if path == base + "/streamCycle":
            return utf8(start, paged(len(SAMPLES), page, size, SAMPLES))
        return utf8(start, {"error": "no such resource"})

    return app


if __name__ == "__main__":
    serve(application(sys.argv[2]), sys.argv[1])
