"""A Zared XKM device that serves one finished charge from a file of blocks
(one JSON document {"<block name>": <answer>} a line), for the run from the
device to the record (wsgiref on loopback).

Usage: zared_xkm_fixture_device.py PORT_FILE LOG_FILE BLOCKS_FILE

One device "XK1" with the session "X1" for the login name "kelo" and the
password "Secret-7". Its state names the charge "5" with the status 1 for
the first state request, then reports the status 0. The charge's block is
the last KeloDataProcessDataBlock of the file, its event items the file's
KeloDataEventItemTable answers by EventIndex, its graphic the last
KeloDataProcessDataGraphic, and its one page of records the file's
KeloDataRecordTable with the page's offset and length.
"""
import json
import sys
import threading

from device_simulator import answer, read_request, serve

lock = threading.Lock()
state = {"states": 0}
MEDIA = "application/vnd.zared.v1+json"


def read_blocks(path):
    blocks = {"events": {}}
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            if not line.strip():
                continue
            [(name, body)] = json.loads(line).items()
            if name == "KeloDataEventItemTable":
                blocks["events"][body["EventIndex"]] = body
            else:
                blocks[name] = body
    return blocks


def xkm_answer(start, body):
    data = json.dumps(body, ensure_ascii=False).encode("utf-8")
    start("200 OK", [("Content-Type", MEDIA + "; charset=utf-8"), ("Content-Length", str(len(data)))])
    return [data]


def application(log_file, blocks):
    charge = "/Devices/XK1/profProcessData/%s/5"

    def app(environ, start):
        method, path, query, body = read_request(environ, log_file)
        if path == "/Devices":
            return xkm_answer(start, {"Devices": [{"href": "XK1/"}]})
        if path == "/Devices/XK1/profSession" and method == "POST":
            request = json.loads(body)
            if request.get("LoginName") != "kelo" or request.get("Password") != "Secret-7":
                return answer(start, "401 Unauthorized", {"error": "login"})
            return xkm_answer(start, {"SessionId": "X1"})
        if environ.get("HTTP_AUTHORIZATION") != "Bearer X1":
            return answer(start, "401 Unauthorized", {"error": "session"})
        if path == "/Devices/XK1/Ident":
            return xkm_answer(start, blocks["KeloDataIdent"])
        if path == "/Devices/XK1/State":
            with lock:
                state["states"] += 1
                busy = state["states"] <= 1
            return xkm_answer(start, {"Status": 1 if busy else 0, "pPDChargeID": "5"})
        if path == charge % "ProcessDataBlock":
            return xkm_answer(start, blocks["KeloDataProcessDataBlock"])
        if path.startswith(charge % "ProcessDataBlock" + "/EventItemTable/"):
            index = int(path.rsplit("/", 1)[1])
            if index not in blocks["events"]:
                return answer(start, "404 Not Found", {"error": "no such event"})
            return xkm_answer(start, blocks["events"][index])
        if path == charge % "ProcessDataGraphic":
            graphic = blocks["KeloDataProcessDataGraphic"]
            if "idx2=0" in query.split("&"):
                return xkm_answer(start, graphic)
            page = {"RecordCountOffset": 0, "RecordCountLength": graphic["RecordCountTotal"]}
            page.update(blocks["KeloDataRecordTable"])
            return xkm_answer(start, page)
        return answer(start, "404 Not Found", {"error": "no such resource"})

    return app


def main():
    port_file, log_file, blocks_file = sys.argv[1:4]
    serve(application(log_file, read_blocks(blocks_file)), port_file)


if __name__ == "__main__":
    main()
