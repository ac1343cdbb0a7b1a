"""A Zared device of the 868x design (868x, 85xx32, 7111) that serves one finished
cycle from a file of data sets (the parser's fixture: JSON documents
{"KeloData<Resource>Content": <answer>} one after another), for the run
from the device to the record (wsgiref on loopback).

Usage: zared_868x_fixture_device.py PORT_FILE LOG_FILE DATA_SETS_FILE

One device "ZQ4711" with the session "S1" for the login name "kelo" and the
password "Secret-7". Its identity (with the protocol version the protocol
asks for) is the file's first Ident answer, its state the last State
answer (a device that is running lists no cycles); its one cycle is the file's Cycle answer, listed by its Id;
its event-item table lists the items in the file's order, each served by
its EventIndex (an item without one, or with one served already, stands in
the file for what the parser must leave out: the device lists it once); its graphic pages are the file's RecordTable answers, one
per request in the file's order, each with the length of its rows.
"""
import json
import sys

from device_simulator import read_request, serve


def answer(start, status, body):
    # The device's texts as it sends them: UTF-8, not escaped.
    data = json.dumps(body, ensure_ascii=False).encode("utf-8")
    start(status, [("Content-Type", "application/json; charset=utf-8"), ("Content-Length", str(len(data)))])
    return [data]


def read_data_sets(path):
    data = {"RecordTable": [], "EventItem": {}, "order": []}
    text = open(path, encoding="utf-8").read()
    decoder = json.JSONDecoder()
    at = 0
    while True:
        while at < len(text) and text[at].isspace():
            at += 1
        if at >= len(text):
            return data
        document, at = decoder.raw_decode(text, at)
        [(name, body)] = document.items()
        if not name.endswith("Content"):
            continue
        resource = name[len("KeloData"):-len("Content")]
        if resource == "RecordTable":
            data["RecordTable"].append(body)
        elif resource == "EventItem":
            index = body.get("EventIndex")
            if index is None or index in data["EventItem"]:
                continue
            data["EventItem"][index] = body
            data["order"].append(index)
        elif resource == "State":
            data["State"] = body
        else:
            data.setdefault(resource, body)


def application(log_file, data):
    device = "/Devices/ZQ4711"
    cycle = str(data["Cycle"]["Id"])
    block = device + "/profProcessData/ProcessDataBlock/" + cycle
    graphic = device + "/profProcessData/ProcessDataGraphic/" + cycle
    pages = {"served": 0}
    body_of_cycle = dict(data["Cycle"], GraphicData=True, EventItemCount=len(data["order"]))

    def app(environ, start):
        method, path, query, body = read_request(environ, log_file)
        if path == "/Devices":
            return answer(start, "200 OK", {"Devices": [{"href": "ZQ4711/"}]})
        if path == device + "/profSession" and method == "POST":
            request = json.loads(body)
            if request.get("LoginName") != "kelo" or request.get("Password") != "Secret-7":
                return answer(start, "401 Unauthorized", {"error": "login"})
            return answer(start, "200 OK", {"SessionId": "S1"})
        if environ.get("HTTP_AUTHORIZATION") != "Bearer S1":
            return answer(start, "403 Forbidden", {"error": "session"})
        if path == device + "/Ident":
            return answer(start, "200 OK", dict(data["Ident"], ProtocolVersion=3))
        if path == device + "/State":
            return answer(start, "200 OK", data.get("State", {"Status": 2}))
        if path == device + "/profProcessData/ProcessDataBlock":
            return answer(start, "200 OK", {"ProcessDataBlocks": [{"href": cycle + "/"}]})
        if path == block:
            return answer(start, "200 OK", body_of_cycle)
        if path == block + "/EventItemTable":
            return answer(start, "200 OK", {"EventItems": [{"href": str(i)} for i in data["order"]]})
        if path.startswith(block + "/EventItemTable/"):
            index = int(path.rsplit("/", 1)[1])
            if index not in data["EventItem"]:
                return answer(start, "404 Not Found", {"error": "no such event"})
            return answer(start, "200 OK", data["EventItem"][index])
        if path == device + "/profProcessData/ProcessDataGraphic":
            return answer(start, "200 OK", {"Graphics": [{"href": cycle + "/"}]})
        if path == graphic:
            served = pages["served"]
            pages["served"] = served + 1
            if served >= len(data["RecordTable"]):
                return answer(start, "200 OK", {"RecordCountTotal": 0, "RecordCountLength": 0})
            page = dict(data["RecordTable"][served])
            page["RecordCountLength"] = len(page.get("RecordTable", []))
            return answer(start, "200 OK", page)
        return answer(start, "404 Not Found", {"error": "no such resource"})

    return app


def main():
    port_file, log_file, data_file = sys.argv[1:4]
    serve(application(log_file, read_data_sets(data_file)), port_file)


if __name__ == "__main__":
    main()
