#!/usr/bin/python3
"""Reads the record that record_writer wrote with Debian's olefile and an
independent property-set decoder: the storages, their class ids, the stream
bytes and the fifteen attribute property sets of every section."""

import importlib.util
import os
import struct
import subprocess
import sys
import tempfile

import olefile

RECORD_CLASS = "{9F9703FC-BE65-4876-BC96-1B6E38B83508}"
SECTIONS = ["0000.Information", "0020.ProcessData", "0200.Sensors", "0201.Evaluations", "2000.Clearing"]
SENSORS, SAMPLES, FIRST_ID, IDS = 6, 1000, 2, 10
FMTIDS = ["{43C8F1%02X-11DD-4438-81C4-32880C6BB5B6}" % (0xC0 + i) for i in range(15)]
VALUE, NAME, FLAGS, TYPE, CONTROL, FORMAT, MASK, DEFAULT, RANGE, CHOICES, DISPLAY, UI, EDIT, SEQUENCE, INFO = FMTIDS
VT_I4, VT_R8, VT_BSTR, VT_UI4, VT_VARIANT, VT_VECTOR = 3, 5, 8, 0x13, 0x0C, 0x1000


def load_decoder(root):
    path = os.path.join(root, "platform", "stg", "tests", "property", "decode_propset.py")
    spec = importlib.util.spec_from_file_location("decode_propset", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def section_class(index):
    return "{5EC70000-0000-4000-8000-0000000000%02X}" % index


def expected_value(section, pid):
    if pid % 3 == 0:
        return (VT_I4, section * 1000 + pid)
    if pid % 3 == 1:
        return (VT_BSTR, "S%d value %d \u00e4" % (section, pid))
    return (VT_R8, section + pid / 4.0)


def expected_sets(section):
    """FMTID -> {pid: (vt, value)} as the writer stored them."""
    sets = {VALUE: {}, NAME: {}}
    for pid in range(FIRST_ID, FIRST_ID + IDS):
        sets[VALUE][pid] = expected_value(section, pid)
        sets[NAME][pid] = (VT_BSTR, "Name %d" % pid)
    first = FIRST_ID
    sets.update({
        FLAGS: {first: (VT_UI4, 4 | 16)}, TYPE: {first: (VT_UI4, 0xC0000)}, CONTROL: {first: (VT_UI4, 6)},
        FORMAT: {first: (VT_BSTR, "0\n1\n3\n,\n.\n1")}, MASK: {first: (VT_BSTR, "999")},
        DEFAULT: {first: (VT_I4, -7)},
        RANGE: {first: (VT_VECTOR | VT_VARIANT, [(VT_I4, -7), (VT_I4, 70)])},
        CHOICES: {first: (VT_VECTOR | VT_BSTR, ["one", "two"])},
        DISPLAY: {first: (VT_UI4, 8 | 16)}, UI: {first: (VT_UI4, 4)}, EDIT: {first: (VT_UI4, 1)},
        SEQUENCE: {first: (VT_I4, -4)}, INFO: {first: (VT_BSTR, "info text")},
    })
    return sets


def check_sets(ole, decoder, section_path, index, failures):
    found = {}
    for entry in ole.listdir(streams=True, storages=True):
        if entry[:-2] != section_path or not entry[-2].startswith("\x05") or entry[-1] != "CONTENTS":
            continue
        storage = entry[:-1]
        _, clsid, sections = decoder.decode(ole.openstream(entry).read())
        fmtid, body = sections[0]
        if ole.getclsid(storage).upper() != fmtid[1:-1]:
            failures.append("%s: class id of the set is not its format id" % "/".join(storage))
        found[fmtid] = {pid: body.props[pid] for pid in body.order}
    want = expected_sets(index)
    if sorted(found) != sorted(want):
        failures.append("%s: sets %s" % (section_path[-1], sorted(found)))
        return
    for fmtid, props in want.items():
        if found[fmtid] != props:
            failures.append("%s %s: %r != %r" % (section_path[-1], fmtid, found[fmtid], props))


def main():
    writer, root = sys.argv[1], sys.argv[2]
    decoder = load_decoder(root)
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "record.vsf")
        subprocess.run([writer, path], check=True)
        ole = olefile.OleFileIO(path)
        failures = []
        if ole.getclsid([]).upper() != RECORD_CLASS[1:-1]:
            failures.append("record class %s" % ole.getclsid([]))
        for index, name in enumerate(SECTIONS):
            if ole.get_type([name]) != olefile.STGTY_STORAGE:
                failures.append("missing section " + name)
                continue
            if ole.getclsid([name]).upper() != section_class(index)[1:-1]:
                failures.append("class of " + name)
            check_sets(ole, decoder, [name], index, failures)
        for s in range(SENSORS):
            data = ole.openstream(["0200.Sensors", "Sensor%d" % s, "Samples"]).read()
            words = struct.unpack("<%dI" % SAMPLES, data)
            if list(words) != [s * 100000 + i * 3 for i in range(SAMPLES)]:
                failures.append("samples of sensor %d" % s)
        if ole.openstream(["Log"]).read().decode("utf-16-le") != "Cycle 17 started":
            failures.append("log stream")
        ole.close()
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
