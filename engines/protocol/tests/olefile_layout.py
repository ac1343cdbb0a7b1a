#!/usr/bin/python3
"""Prints the layout of a compound file as a peer reads it, one line each:
   storage <path> <class id>
   property <storage path> <property id> <value>
The root's path is "/". Values come from a node's value set: the non-simple
property set {43C8F1C0-11DD-4438-81C4-32880C6BB5B6}, a storage of that class
whose "CONTENTS" stream holds the set. Only numbers and texts (as 8-bit
text) are printed; property-set storages themselves are not listed."""
import sys
import olefile

VALUE_SET = "43C8F1C0-11DD-4438-81C4-32880C6BB5B6"
PROPERTY_SET_TAIL = "-11DD-4438-81C4-32880C6BB5B6"


def main(path):
    ole = olefile.OleFileIO(path)
    print("storage / %s" % ole.root.clsid.upper())
    for entry in ole.listdir(streams=True, storages=True):
        name = "/".join(entry)
        kind = ole.get_type(entry)
        if kind == olefile.STGTY_STORAGE:
            clsid = ole.getclsid(entry).upper()
            if not clsid.endswith(PROPERTY_SET_TAIL):
                print("storage %s %s" % (name, clsid))
        elif (kind == olefile.STGTY_STREAM and entry[-1] == "CONTENTS" and len(entry) >= 2
              and ole.getclsid(entry[:-1]).upper() == VALUE_SET):
            parent = "/".join(entry[:-2]) or "/"
            try:
                props = ole.getproperties(entry, convert_time=False, no_conversion=None)
            except Exception as error:
                print("unreadable %s %s" % (parent, error))
                continue
            for pid, value in sorted(props.items()):
                if isinstance(value, bytes):
                    value = value.decode("latin-1")
                if isinstance(value, (int, str)) and not isinstance(value, bool):
                    print("property %s %d %s" % (parent, pid, value))
    ole.close()

if __name__ == "__main__":
    main(sys.argv[1])
