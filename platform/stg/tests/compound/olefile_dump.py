"""Lists a compound file as read by olefile, strict about defects: one line
per element (path, kind, class, size, CRC-32 of the bytes), then the sector
size and major version."""
import sys
import zlib

import olefile


def main(path):
    ole = olefile.OleFileIO(path, raise_defects=olefile.DEFECT_INCORRECT)
    lines = []
    root_clsid = ole.root.clsid.upper() or "-"
    lines.append("/\tD\t%s\t0\t0" % root_clsid)
    for entry in ole.listdir(streams=True, storages=True):
        name = "/" + "/".join(entry)
        kind = ole.get_type(entry)
        if kind == olefile.STGTY_STREAM:
            data = ole.openstream(entry).read()
            lines.append("%s\tS\t-\t%d\t%08x" % (name, len(data), zlib.crc32(data) & 0xFFFFFFFF))
        else:
            lines.append("%s\tD\t%s\t0\t0" % (name, ole.getclsid(entry).upper() or "-"))
    for line in sorted(lines):
        print(line)
    print("sector\t%d\tversion\t%d" % (ole.sector_size, ole.dll_version))


if __name__ == "__main__":
    main(sys.argv[1])
