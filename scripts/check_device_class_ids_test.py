#!/usr/bin/python3
"""The device class-id check against small trees of its own: it passes a tree
whose dumps hold only rows' texts and whose sources name rows by symbol, and
lists each class id in a dump that no row knows and each literal of a row in
a device source."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_device_class_ids.py")

PARSER = "{B1555BD4-5ED8-402D-B8B2-14F803C261BF}"
PROTOCOL = "{1A21C253-E073-4B78-A90F-024C8D333756}"
TRANSPORT = "{F25CA57E-469C-4252-9FAA-5ADFADF8AB79}"
STRANGER = "{0BAD0BAD-0000-4000-8000-000000000001}"
ROWS = {
    "platform/contracts/class_rows.txt":
        "# kind | name | class id | ProgID | class text | type library | interfaces\n"
        "parser | AtOsAwd | B1555BD4-5ED8-402D-B8B2-14F803C261BF | Quorvane.Kelo.Parser.AtOs.Awd | Quorvane Kelo"
        " Parser AtOs Awd Class |  | IParserAtOsAwd 0BAD0BAD-0000-4000-8000-000000000002\n"
        "protocol | PollBandelinTrison | 1A21C253-E073-4B78-A90F-024C8D333756 | - | -\n",
    "platform/contracts/transport_ids.h":
        "inline constexpr CLSID CLSID_ComCommunicationSocket    = "
        "{0xF25CA57E, 0x469C, 0x4252, {0x9F, 0xAA, 0x5A, 0xDF, 0xAD, 0xF8, 0xAB, 0x79}};\n",
}


def dump(parser=PARSER, transport=TRANSPORT, protocol=PROTOCOL, entry=TRANSPORT, model_on=TRANSPORT):
    return "\n".join([
        f"model {{9E4F320D-67C7-4155-8BD5-C428AF81A40A}} on {model_on}",
        "class {13A66127-23AF-4680-867E-3C06B57F0887}",
        '  storage "0200.Connection" class {30AD2539-6998-4344-A544-3F5748E35875}',
        f"    property 5 vt 8 = {transport}",
        f"    property 6 vt 8 = {protocol}",
        '    storage "Connection-Parameter" class {103D8F09-5D36-425C-9001-01F7BB27A9D5}',
        f"      property 5 vt 8 = {STRANGER}",
        '  storage "Connections" class {FC077FD3-92D5-4529-BB70-328A9C18BF2F}',
        f'    storage "entry {entry}" class {{13A66127-23AF-4680-867E-3C06B57F0887}}',
        '  storage "Parser" class {E3DB2C09-0199-44E3-AEE7-126BC577A304}',
        f"    property 3 vt 8 = {parser}",
        f"    property 4 vt 8 = {STRANGER}",
        "",
    ])


def run_check(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**ROWS, **files}.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as out:
                out.write(text)
        result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True, check=False)
        return result.returncode, result.stdout.splitlines()


class DeviceClassIds(unittest.TestCase):
    def test_rows_texts_in_dumps_and_symbols_in_sources_pass(self):
        code, lines = run_check({
            "devices/atos/tests/golden/construct_socket.dump": dump(),
            "devices/zared/tests/golden/no_protocol.dump": dump(protocol="{00000000-0000-0000-0000-000000000000}"),
            "devices/atos/atos_models.cpp":
                "constexpr const char* kParserAwd = kGuidText<CLSID_ComParserAtOsAwd>.text;\n"
                f'constexpr const char* kModel = "{STRANGER}";\n',
            # Spellings other than the braced upper-case text test how ids are read.
            "devices/bandelin/tests/forms_test.cpp": f'const char* forms[] = {{"{PARSER.lower()}", "{PARSER[1:-1]}"}};\n',
        })
        self.assertEqual((code, lines), (0, []))

    def test_each_class_id_in_a_dump_that_no_row_knows_is_listed(self):
        cases = [
            ({"parser": STRANGER}, 11, "parser"),
            ({"transport": STRANGER}, 4, "transport"),
            ({"protocol": STRANGER}, 5, "protocol"),
            ({"entry": STRANGER}, 9, "transport"),
            ({"model_on": STRANGER}, 1, "transport"),
            # The null id stands for "no protocol" only.
            ({"parser": "{00000000-0000-0000-0000-000000000000}"}, 11, "parser"),
        ]
        for fields, line, kind in cases:
            with self.subTest(fields=fields):
                code, lines = run_check({"devices/atos/tests/golden/a.dump": dump(**fields)})
                self.assertEqual(code, 1)
                self.assertEqual(len(lines), 1, lines)
                self.assertTrue(lines[0].startswith(f"devices/atos/tests/golden/a.dump:{line}: {kind} "), lines[0])
                self.assertIn("is the text of no row", lines[0])

    def test_each_literal_of_a_row_in_a_device_source_is_listed(self):
        code, lines = run_check({
            "devices/atos/atos_models.cpp": f'#include "x.h"\nconstexpr const char* kParserAwd = "{PARSER}";\n',
            "devices/bandelin/tests/bandelin_models_test.cpp": f'  {{.protocol = "{PROTOCOL}", .port = "1"}},\n',
            "devices/atos/tests/golden/notes.txt": f'"{TRANSPORT}"\n',
        })
        self.assertEqual(code, 1)
        self.assertEqual(lines, [
            f"devices/atos/atos_models.cpp:2: {PARSER} is a literal of CLSID_ComParserAtOsAwd; name it by the row",
            f"devices/bandelin/tests/bandelin_models_test.cpp:1: {PROTOCOL} is a literal of "
            "CLSID_ComProtocolPollBandelinTrison; name it by the row",
        ])


if __name__ == "__main__":
    unittest.main()
