#!/usr/bin/python3
"""The class id generator against a row list of its own: the ids of each
row of the kind asked for, its identity where it has a ProgID, the
comments before it, nothing of the other kind; a row it cannot read stops
it with the row's line, and an unchanged header is left as it is."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "generate_class_ids.py")
TEMPLATE = "// head\n@CLASS_IDS@\n// middle\n@CLASS_IDENTITIES@\n// tail\n"
ROWS = """# a comment of the list
// The Acme classes share one type library.
parser | AcmeOne | 52A48984-610F-4EB6-AB5D-B70ACE13F4BC | Quorvane.Kelo.Parser.Acme.One | Quorvane Kelo Parser Acme One Class | ParserAcme
parser | AcmeTwo | 71A35555-143E-4C79-A689-64C2976C5FC9 | Quorvane.Kelo.Parser.Acme.Two | Acme Two | ParserAcme 0EB41173-9E26-40E4-8E08-79071CA6F5C5 | IParserAcme B01F6CE3-D193-4E0B-A58B-F80A3E067BF0
parser | Coming | C90D3596-083F-4E99-A6B8-DA5ABEE346A2 | - | -
protocol | Other | 1BD1C89A-FC64-430B-90AF-70341DBED7DF | Quorvane.Kelo.Protocol.Other | Other Class
"""

EXPECTED = """// head
// The Acme classes share one type library.
inline constexpr CLSID CLSID_ComParserAcmeOne = {0x52A48984, 0x610F, 0x4EB6, {0xAB, 0x5D, 0xB7, 0x0A, 0xCE, 0x13, 0xF4, 0xBC}};
inline constexpr CLSID CLSID_ComParserAcmeTwo = {0x71A35555, 0x143E, 0x4C79, {0xA6, 0x89, 0x64, 0xC2, 0x97, 0x6C, 0x5F, 0xC9}};
inline constexpr GUID  LIBID_ParserAcme = {0x0EB41173, 0x9E26, 0x40E4, {0x8E, 0x08, 0x79, 0x07, 0x1C, 0xA6, 0xF5, 0xC5}};
inline constexpr IID   IID_IParserAcme = {0xB01F6CE3, 0xD193, 0x4E0B, {0xA5, 0x8B, 0xF8, 0x0A, 0x3E, 0x06, 0x7B, 0xF0}};
inline constexpr CLSID CLSID_ComParserComing = {0xC90D3596, 0x083F, 0x4E99, {0xA6, 0xB8, 0xDA, 0x5A, 0xBE, 0xE3, 0x46, 0xA2}};
// middle
inline constexpr ClassIdentity kParserAcmeOne = {
    &CLSID_ComParserAcmeOne, "Quorvane.Kelo.Parser.Acme.One.1", "Quorvane.Kelo.Parser.Acme.One",
    "Quorvane Kelo Parser Acme One Class", &LIBID_ParserAcme};
inline constexpr ClassIdentity kParserAcmeTwo = {
    &CLSID_ComParserAcmeTwo, "Quorvane.Kelo.Parser.Acme.Two.1", "Quorvane.Kelo.Parser.Acme.Two",
    "Acme Two", &LIBID_ParserAcme};
// tail
"""


def generate(rows, output=None):
    """(exit status, error text, header) of one run over the rows."""
    with tempfile.TemporaryDirectory() as folder:
        paths = {name: os.path.join(folder, name) for name in ("rows.txt", "ids.h.in")}
        for name, text in (("rows.txt", rows), ("ids.h.in", TEMPLATE)):
            with open(paths[name], "w", encoding="utf-8") as out:
                out.write(text)
        header = output or os.path.join(folder, "platform", "contracts", "parser_ids.h")
        run = subprocess.run([sys.executable, SCRIPT, paths["rows.txt"], paths["ids.h.in"], "parser", header],
                             capture_output=True, text=True, check=False)
        text = open(header, encoding="utf-8").read() if os.path.exists(header) else None
        return run.returncode, run.stderr, text


class ClassIds(unittest.TestCase):
    def test_rows_of_the_kind_become_ids_and_identities(self):
        status, error, header = generate(ROWS)
        self.assertEqual((status, error), (0, ""))
        self.assertEqual(header, EXPECTED)

    def test_a_row_it_cannot_read_stops_it_with_its_line(self):
        cases = [
            ("parser | Bad | 52a48984-610f-4eb6-ab5d-b70ace13f4bc | P | T", "upper-case hex"),
            ("parser | Bad | 52A48984-610F-4EB6-AB5D-B70ACE13F4BC | P | -", "ProgID without a class text"),
            ("parser | Bad | 52A48984-610F-4EB6-AB5D-B70ACE13F4BC | P | T |  | IParserBad", "pair each part"),
            ("parsers | Bad | 52A48984-610F-4EB6-AB5D-B70ACE13F4BC | P | T", "not a row"),
        ]
        for row, reason in cases:
            with self.subTest(row=row):
                status, error, header = generate(ROWS + row + "\n")
                self.assertEqual(status, 1)
                self.assertIn("rows.txt:7:", error)
                self.assertIn(reason, error)
                self.assertIsNone(header)

    def test_an_unchanged_header_keeps_its_file(self):
        with tempfile.TemporaryDirectory() as folder:
            header = os.path.join(folder, "parser_ids.h")
            generate(ROWS, header)
            before = os.stat(header).st_mtime_ns
            os.utime(header, ns=(before - 10**9, before - 10**9))
            status, _, text = generate(ROWS, header)
            self.assertEqual((status, text), (0, EXPECTED))
            self.assertEqual(os.stat(header).st_mtime_ns, before - 10**9)


if __name__ == "__main__":
    unittest.main()
