#!/usr/bin/env python3
"""Writes the program's resource archives, zip files with the extension
".dlr", into a folder: "InstrRes.dlr", "Misc.dlr", "Logger.dlr",
"KeloStates.dlr" and "startup.dlr". Every picture is drawn here; the
about page comes from ../startup. The same sources give the same bytes.

usage: make_archives.py FOLDER
"""
import os
import sys
import zipfile

from image_files import ico, jpeg_grey, png
from instrument_icons import instrument_names
from start_pictures import about_mark, action_pictures, banner, key, quit_picture, separator, users
from status_icons import DEVICE_STATES, LOG_LEVELS, MISC

HERE = os.path.dirname(os.path.abspath(__file__))
# A fixed time for every member, so that a rebuild changes no byte.
MEMBER_TIME = (2005, 1, 1, 0, 0, 0)


def write_archive(path, members):
    """Writes the archive under a temporary name and then renames it, so
    that a program never finds half an archive."""
    partial = path + ".partial"
    with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED) as archive:
        for name in sorted(members):
            info = zipfile.ZipInfo(name, MEMBER_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            archive.writestr(info, members[name])
    os.replace(partial, path)


def startup_members():
    members = {name: png(picture) for name, picture in action_pictures().items()}
    members.update({
        "head.png": png(banner()),
        "seperator.jpg": jpeg_grey(separator()),
        "key48.png": png(key()),
        "users3.png": png(users()),
        "quit.png": png(quit_picture()),
        "about.png": png(about_mark()),
    })
    with open(os.path.join(HERE, "..", "startup", "about.htm"), "rb") as page:
        members["about.htm"] = page.read()
    return members


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    archives = {
        "InstrRes.dlr": {name: png(picture) for name, picture in instrument_names().items()},
        "Misc.dlr": {name: png(draw()) for name, draw in MISC.items()},
        "Logger.dlr": {name: png(draw()) for name, draw in LOG_LEVELS.items()},
        "KeloStates.dlr": {name: ico([draw(48), draw(16)]) for name, draw in DEVICE_STATES.items()},
        "startup.dlr": startup_members(),
    }
    for name, members in archives.items():
        write_archive(os.path.join(folder, name), members)


if __name__ == "__main__":
    main()
