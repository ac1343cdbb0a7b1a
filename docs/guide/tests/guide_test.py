#!/usr/bin/python3
"""The user guide as the build sets it: its contents and its headings name
every help topic, in order; the setting keeps UTF-8 text as written, and a
character that the fonts cannot show fails it instead of vanishing from
the text.

    guide_test.py <built kelo.pdf> <cmake> <set_guide.cmake> <groff> <ps2pdf>"""
import os
import re
import subprocess
import sys
import tempfile
import unittest

GUIDE, CMAKE, SETTER, GROFF, PS2PDF = sys.argv[1:6]
del sys.argv[1:6]

# The help topics, in the guide's order.
TOPICS = ["First start", "Devices", "Records", "Release", "Printing and PDF export", "Backup", "Help"]


def pdf_text(path):
    text = subprocess.run(["pdftotext", "-enc", "UTF-8", path, "-"], check=True, capture_output=True).stdout
    return re.sub(r"\s+", " ", text.decode("utf-8"))


def set_document(folder, text):
    """Sets the document through the build's own step; returns the result
    and the path the PDF would have."""
    source = os.path.join(folder, "document.tr")
    with open(source, "w", encoding="utf-8") as out:
        out.write(text)
    pdf = os.path.join(folder, "document.pdf")
    result = subprocess.run([CMAKE, f"-DGROFF={GROFF}", f"-DPS2PDF={PS2PDF}", f"-DSOURCE={source}",
                             f"-DPDF={pdf}", "-P", SETTER], capture_output=True)
    return result, pdf


class BuiltGuide(unittest.TestCase):
    def test_contents_and_headings_name_every_topic_in_order(self):
        text = pdf_text(GUIDE)
        self.assertTrue(text.startswith("Kelo User Guide"), text[:80])
        contents = " ".join(f"{number} {topic}" for number, topic in enumerate(TOPICS, 1))
        self.assertIn("Contents " + contents, text)
        after_contents = text.index(contents) + len(contents)
        position = after_contents
        for number, topic in enumerate(TOPICS, 1):
            heading = f"{number} {topic} "
            found = text.find(heading, position)
            self.assertGreater(found, position - 1, heading)
            position = found + len(heading)


class Setting(unittest.TestCase):
    def test_utf8_text_is_kept_as_written_and_unshowable_text_fails(self):
        cases = [
            # (text, whether it is set)
            ("Grüße aus Köln – Prüfung bestanden, 134 °C, ½ Charge", True),
            ("Sterilisation 滅菌", False),
        ]
        for text, sets in cases:
            with self.subTest(text=text), tempfile.TemporaryDirectory() as folder:
                result, pdf = set_document(folder, text + "\n")
                if sets:
                    self.assertEqual(result.returncode, 0, result.stderr.decode())
                    self.assertIn(text, pdf_text(pdf))
                else:
                    self.assertNotEqual(result.returncode, 0)
                    self.assertFalse(os.path.exists(pdf))
                # Nothing of the steps between is left behind.
                expected = ["document.pdf", "document.tr"] if sets else ["document.tr"]
                self.assertEqual(sorted(os.listdir(folder)), expected)


if __name__ == "__main__":
    unittest.main()
