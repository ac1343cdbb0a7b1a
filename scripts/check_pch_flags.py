#!/usr/bin/python3
"""Holds every unit of a build tree that reads a precompiled header to the
flags the header was made with (compile_commands.json): a header made with
other options, another visibility or other macros would give the unit
declarations that its own flags do not make, or the compiler would refuse
it. A unit may define macros of its own beyond the header's (paths of the
tests), except reserved ones, which the system headers read, and search
folders of its own: the header's includes were found when it was made.

Usage: check_pch_flags.py BUILD_DIR
Prints each unit whose flags differ and exits 1, or prints the number of
units checked.
"""
import json
import os
import shlex
import sys

# Flags that name the unit, its outputs or the header itself.
DROPPED_WITH_VALUE = {"-o", "-c", "-MT", "-MF", "-x"}
DROPPED = {"-MD", "-Winvalid-pch", "-fpch-instantiate-templates", "-fvisibility=default"}
SEARCH_FOLDERS = {"-I", "-isystem", "-iquote"}


def flags(command):
    """(options, macros) of a compile command, without what names the
    unit, its outputs or a precompiled header, and the header it reads."""
    args = shlex.split(command)[1:]
    options, macros, header = [], {}, None
    i = 0
    while i < len(args):
        arg = args[i]
        if arg in DROPPED_WITH_VALUE or arg in SEARCH_FOLDERS:
            i += 2
            continue
        if arg == "-Xclang" and i + 1 < len(args) and args[i + 1] in ("-include-pch", "-emit-pch", "-include"):
            if args[i + 1] == "-include-pch":
                header = args[i + 3]
            i += 4 if args[i + 1] != "-emit-pch" else 2
            continue
        if arg == "-include" and i + 1 < len(args):
            header = header or args[i + 1] + ".gch"
            i += 2
            continue
        if arg in DROPPED or arg.startswith(tuple(SEARCH_FOLDERS)):
            pass
        elif arg.startswith("-D"):
            name, _, value = arg[2:].partition("=")
            macros[name] = value
        else:
            options.append(arg)
        i += 1
    return options, macros, header


def main():
    build = sys.argv[1]
    with open(os.path.join(build, "compile_commands.json")) as f:
        units = json.load(f)
    made = {}
    readers = []
    for unit in units:
        command = unit.get("command") or shlex.join(unit["arguments"])
        options, macros, header = flags(command)
        output = None
        args = shlex.split(command)
        if "-o" in args:
            output = os.path.normpath(os.path.join(unit["directory"], args[args.index("-o") + 1]))
        if unit["file"].endswith("cmake_pch.hxx.cxx") and output:
            made[output] = (options, macros, unit["file"])
        elif header:
            readers.append((unit["file"], options, macros, os.path.normpath(header)))
    faults = []
    for source, options, macros, header in readers:
        if header not in made:
            faults.append(f"{source}: reads {header}, which no unit of the tree makes")
            continue
        host_options, host_macros, _ = made[header]
        if options != host_options:
            faults.append(f"{source}: options {options} differ from {header}'s {host_options}")
        for name, value in host_macros.items():
            if macros.get(name) != value:
                faults.append(f"{source}: macro {name}={value} of {header} is {macros.get(name)} here")
        for name in macros.keys() - host_macros.keys():
            if name.startswith("_"):
                faults.append(f"{source}: defines {name}, which {header} was made without")
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(f"{len(readers)} units read a precompiled header made with their flags")
    return 0


if __name__ == "__main__":
    sys.exit(main())
