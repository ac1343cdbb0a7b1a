#include "programs/keloassign/documents/assignment_message.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "kits/companion/codes/code128.h"
#include "platform/text/code_page.h"

namespace kelo::assign {
namespace {

constexpr char kDeclaration[] = "<?xml version='1.0' encoding='UTF-8' standalone='yes'?>";

SYSTEMTIME SentAt() {
  SYSTEMTIME local{};
  local.wYear = 2026;
  local.wMonth = 12;
  local.wDay = 3;
  local.wHour = 7;
  local.wMinute = 5;
  local.wSecond = 9;
  return local;
}

std::string LabelCode(std::uint32_t process) {
  kelo::controller::Code128 code;
  code.MakePair('C', process, 2);
  return std::string(code.digit_text());
}

// xmllint's verdict on one document.
bool WellFormed(const std::string& document) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("keloassign_doc_" + std::to_string(::getpid()) + ".xml");
  std::ofstream(path, std::ios::binary) << document;
  const bool ok = std::system(("xmllint --noout " + path.string() + " 2>/dev/null").c_str()) == 0;
  std::filesystem::remove(path);
  return ok;
}

TEST(AssignmentMessageTest, ChargesMaterialsAndRemarksWithoutAPatientFile) {
  AssignmentInput input;
  input.charges.push_back({"C'1&<x>", kNativeChargeId, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}});
  input.charges.push_back(
      {LabelCode(4711), "17", "T'1", "3&4", {}, {}, {}, {}, {}, {}, {}, {{"5", "1", "Clamp"}, {"6<", "2", "Tray"}}});
  input.charges.push_back({"no label", "18", "T2", "9", {}, {}, {}, {}, {}, {}, {}, {}});
  input.material_ids = {"M1", "M<2"};
  input.remarks = {"first", "second", "third"};
  const std::string charges = std::string(kDeclaration) +
                              "<OrlanData><ChargenJob>"
                              "<Charge format='FMT_KELO' proc='C&apos;1&amp;&lt;x&gt;' />"
                              "<Charge format='FMT_ORLAN' proc='4711' id='17' templ='T&apos;1' counterid='3&amp;4'>"
                              "<Instrument id='5' counterid='1' /><Instrument id='6&lt;' counterid='2' /></Charge>"
                              "<Charge format='FMT_ORLAN' id='18' templ='T2' counterid='9'></Charge>"
                              "</ChargenJob></OrlanData>";
  const std::string materials = std::string(kDeclaration) +
                                "<OrlanData><MatCheckJob option='#OPTION' error='#ERROR'>"
                                "<Material format='#FORMAT'><MatID>M1</MatID></Material>"
                                "<Material format='#FORMAT'><MatID>M&lt;2</MatID></Material>"
                                "</MatCheckJob></OrlanData>";
  EXPECT_EQ(ChargeDocument(input.charges, false), charges);
  EXPECT_EQ(MaterialDocument(input.material_ids), materials);
  EXPECT_TRUE(WellFormed(charges));
  EXPECT_TRUE(WellFormed(materials));
  EXPECT_EQ(kelo::text::Utf16ToUtf8(AssignmentMessage(input, SentAt())),
            "AppMode=1\nZugewiesene Chargen=" + charges + "\nMAT_ASSIGN=" + materials +
                "\nTimestamp=2026-12-03 07:05:09\nBemerkung=first second third");
}

TEST(AssignmentMessageTest, PatientLinesAndEmptyTrees) {
  const struct {
    const char* what;
    std::vector<std::string> lines;
  } cases[] = {
      {"patient", {"PVS=X", "PATID=12-34"}},
      {"devalue", DevaluePatientLines()},
  };
  for (const auto& c : cases) {
    AssignmentInput input;
    input.patient_file_kind = 2;
    input.patient_lines = c.lines;
    std::string expected = "AppMode=2\n";
    for (const std::string& line : c.lines) expected += line + "\n";
    expected += "Zugewiesene Chargen=" + std::string(kDeclaration) +
                "<OrlanData><ChargenJob></ChargenJob></OrlanData>\nMAT_ASSIGN=" + kDeclaration +
                "<OrlanData><MatCheckJob option='#OPTION' error='#ERROR'></MatCheckJob></OrlanData>"
                "\nTimestamp=2026-12-03 07:05:09\nBemerkung=";
    EXPECT_EQ(kelo::text::Utf16ToUtf8(AssignmentMessage(input, SentAt())), expected) << c.what;
  }
  const std::vector<std::string> devalue = DevaluePatientLines();
  ASSERT_EQ(devalue.size(), 14u);
  EXPECT_EQ(devalue[3], "LASTNAME=QUORVANE_DEVALUE");
  EXPECT_EQ(devalue[4], "FIRSTNAME=QUORVANE_UNSTERILE");
}

TEST(AssignmentMessageTest, MyKeloChargesCarryTheirLoadsAndOnlyTypesOneAndTwoAreReported) {
  AssignedCharge used{"c",    "id",  "3",  "N1",      "L7",         "Prog's",
                      "Dev&", "S<1", "I9", "Name\"q", "2026-12-01", {{"1", "1", "Clamp"}, {"2", "1", "Tray"}}};
  const std::string document = ChargeDocument({used}, true);
  EXPECT_EQ(document, std::string(kDeclaration) +
                          "<MyKeloData><ChargenJob><Charge nr='N1' date='2026-12-01' type='3' loadid='L7' "
                          "program='Prog&apos;s' device='Dev&amp;' device_serial='S&lt;1' inst_id='I9' "
                          "inst_name='Name&quot;q' inst_content='Clamp, Tray'></Charge></ChargenJob></MyKeloData>");
  EXPECT_TRUE(WellFormed(document));
  const struct {
    const char* type;
    bool reported;
  } types[] = {{"1", true}, {"2", true}, {"3", false}, {"", false}};
  for (const auto& t : types) {
    used.type_or_template = t.type;
    EXPECT_EQ(ReportsLoadUse(used), t.reported) << t.type;
  }
  EXPECT_TRUE(AssignmentRecorded(u"ok"));
  EXPECT_TRUE(AssignmentRecorded(u"OK:1"));
  EXPECT_FALSE(AssignmentRecorded(u"O"));
  EXPECT_FALSE(AssignmentRecorded(u"NA"));
}

}  // namespace
}  // namespace kelo::assign
