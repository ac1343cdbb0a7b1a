/*
 * Checks the text building of job documents: escaping of values, attributes added to a
 * half-written element, and the whole label job compared with a fixed text. Exact comparison pins
 * the bytes, and xmllint, run on a temporary file, independently confirms that the result is
 * well-formed XML.
 */
#include "kits/companion/jobs/job_document.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller {
namespace {

using sys::testing::Quoted;
using sys::testing::RunCommand;

// xmllint's verdict on a written document.
::testing::AssertionResult PassesXmllint(const std::string& document) {
  static sys::testing::TempFolder folder("jobs_xmllint");
  const auto path = folder / "document.xml";
  std::ofstream(path, std::ios::binary) << document;
  const auto checked = RunCommand("xmllint --noout " + Quoted(path));
  // A zero status alone is not enough, since xmllint can print warnings and still exit with 0.
  if (checked.status == 0 && checked.output.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << checked.output << "\n" << document;
}

TEST(JobDocumentTest, EscapeXmlTextKeepsEveryCharacterReadable) {
  // Input is plain text, so "&amp;" is escaped again. Tab, line feed and carriage return stay,
  // while other control characters become blanks. The explicit length 10 keeps the NUL and the x
  // behind it in the string.
  const std::pair<std::string, std::string> cases[] = {
      {"plain Müller", "plain Müller"},
      {"O'Brien", "O&apos;Brien"},
      {"a&b<c>d\"e", "a&amp;b&lt;c&gt;d&quot;e"},
      {"&amp;", "&amp;amp;"},
      {"tab\tline\ncr\r", "tab\tline\ncr\r"},
      {std::string("bell\x07nul\0x", 10), "bell nul x"},
      {"'; DROP TABLE tblProcess; --", "&apos;; DROP TABLE tblProcess; --"},
      {"", ""},
  };
  for (const auto& [raw, escaped] : cases) EXPECT_EQ(EscapeXmlText(raw), escaped) << raw;
}

TEST(JobDocumentTest, AttributesKeepTheirLeadByteForByte) {
  // The lead brings the opening quote and the call adds the closing one; the caller ends the
  // element itself.
  std::string element = "<Charge";
  AppendAttribute(element, " nr='", "B204718");
  AppendAttribute(element, " name ='", "Schere 'gebogen' & <Co>");
  element += "/>";
  EXPECT_EQ(element, "<Charge nr='B204718' name ='Schere &apos;gebogen&apos; &amp; &lt;Co&gt;'/>");
  EXPECT_TRUE(PassesXmllint(std::string(kJobDeclaration) + element));
}

TEST(JobDocumentTest, LabelJobIsTheGoldenTextAndWellFormed) {
  // Between them the text fields hold all five characters that need escaping, so a field written
  // raw would show up in the comparison.
  LabelEntry label;
  label.device_name = "Autoklav <1>";
  label.device_serial = "S&N 42";
  label.program = "134 °C";
  label.user = "O'Neil";
  label.released_at = "2026-03-04 09:08:07";
  label.expiry_days = 180;
  label.label_count = 2;
  label.bar_code = "35000000120000000764";
  label.charge = "B204718";
  label.instrument_name = "Pinzette \"fein\"";
  const std::string document = WriteLabelJob({label});
  EXPECT_EQ(document,
            "<?xml version='1.0' encoding='UTF-8' standalone='yes'?><OrlanData><LabelJob><Label>"
            "<MedDevice>Autoklav &lt;1&gt;</MedDevice><Serial>S&amp;N 42</Serial><Program>134 °C</Program>"
            "<User>O&apos;Neil</User><RelDate>2026-03-04 09:08:07</RelDate><ExpDays>180</ExpDays><Count>2</Count>"
            "<BarCode>35000000120000000764</BarCode><KeloCharge>B204718</KeloCharge>"
            "<MedProdName>Pinzette &quot;fein&quot;</MedProdName></Label></LabelJob></OrlanData>");
  EXPECT_TRUE(PassesXmllint(document));
  // A job without labels must be well-formed too.
  EXPECT_TRUE(PassesXmllint(WriteLabelJob({})));
}

}  // namespace
}  // namespace kelo::controller
