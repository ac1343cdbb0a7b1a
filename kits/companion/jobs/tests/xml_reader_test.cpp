/*
 * Feeds small XML job documents to CXmlReader and checks the two places where it leaves its
 * findings: result(), a list of named values and nested lists, and targets(), a list of flat text
 * lines. The first test covers which root and job elements the modes accept, and the later ones
 * what is taken from an accepted document. The last test reads back a document made by
 * WriteLabelJob, so writer and reader have to agree on element names and escaping.
 */
#include "kits/companion/jobs/xml_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kits/companion/jobs/job_document.h"
#include "platform/text/code_page.h"

namespace kelo::controller {
namespace {

// Puts the job declaration in front of the body and converts the whole to UTF-16, the form the
// reader takes.
std::u16string Document(const std::string& body) { return text::Utf8ToUtf16(std::string(kJobDeclaration) + body); }

// Returns the nested list at a position that must exist. A plain value or a null pointer there
// yields a shared empty list, so the test fails on its expectation instead of crashing.
const CKeloData& List(const CKeloData& data, size_t index) {
  const auto* nested = std::get_if<std::shared_ptr<const CKeloData>>(&data.At(index)->value);
  static const CKeloData kEmpty;
  return nested && *nested ? **nested : kEmpty;
}

TEST(XmlReaderTest, RootAndJobElementDecideEachMode) {
  struct Case {
    JobReadMode mode;
    std::string body;
    bool parsed;
  };
  // MyKeloData is accepted as root only for charge lists, and names are compared by exact case.
  // The material check also fails on a missing option or on a Material without format, while an
  // empty ReleaseJob is a valid job without instruments.
  const Case cases[] = {
      {JobReadMode::kReleaseInstruments, "<OrlanData><ReleaseJob/></OrlanData>", true},
      {JobReadMode::kReleaseInstruments, "<OrlanData><LabelJob/></OrlanData>", false},
      {JobReadMode::kReleaseInstruments, "<orlandata><ReleaseJob/></orlandata>", false},
      {JobReadMode::kReleaseInstruments, "<OrlanData/>", false},
      {JobReadMode::kReleaseInstruments, "", false},
      {JobReadMode::kReleaseInstruments, "<OrlanData><ReleaseJob></OrlanData>", false},
      {JobReadMode::kJobWithData, "<OrlanData><LabelJob/></OrlanData>", true},
      {JobReadMode::kJobWithData, "<MyKeloData><LabelJob/></MyKeloData>", false},
      {JobReadMode::kChargeList, "<MyKeloData><ChargenJob><Charge format='X'/></ChargenJob></MyKeloData>", true},
      {JobReadMode::kChargeList, "<OrlanData><ChargenJob/></OrlanData>", false},
      {JobReadMode::kChargeList, "<OrlanData><ChargenJob><Other format='X'/></ChargenJob></OrlanData>", false},
      {JobReadMode::kMaterialCheck, "<OrlanData><MatCheckJob option='3'/></OrlanData>", true},
      {JobReadMode::kMaterialCheck, "<OrlanData><MatCheckJob/></OrlanData>", false},
      {JobReadMode::kMaterialCheck, "<OrlanData><MatCheckJob option='1'><Material/></MatCheckJob></OrlanData>",
       false},
  };
  for (const Case& c : cases) {
    CXmlReader reader(Document(c.body), c.mode);
    EXPECT_EQ(reader.Parse(), c.parsed) << c.body;
  }
}

TEST(XmlReaderTest, ChargeListLinesJoinTheirFieldsWithTheSeparator) {
  const std::string body =
      "<OrlanData><ChargenJob>"
      "<Charge format='FMT_ORLAN' proc='12' id='7' counterid='3' templ='0'>"
      "<Part id='8' counterid='1'/><Part id='9' counterid='0'/></Charge>"
      "<Charge format='FMT_KELO' proc='B204718'/>"
      "<Charge format='FMT_OTHER'/>"
      "<Charge format='FMT_ORLAN' proc='13' id='7' counterid='3'/>"
      "<Charge format='FMT_KELO' proc='never reached'/>"
      "</ChargenJob></OrlanData>";
  CXmlReader reader(Document(body), JobReadMode::kChargeList);
  EXPECT_FALSE(reader.Parse());  // the fourth charge lacks templ
  // Lines finished before the failing charge stay in targets. Each Part follows its charge as
  // id$counterid, a format the reader does not know still adds an empty line, and the charge after
  // the failure is not reached.
  const std::vector<std::string> lines = {"FMT_ORLAN\x03" "12:7$3#0\x03" "8$1\x03" "9$0", "FMT_KELO\x03" "B204718:none",
                                          ""};
  EXPECT_EQ(reader.targets(), lines);
}

TEST(XmlReaderTest, PortalChargeLineHasTenFieldsWithoutTrailingSeparator) {
  const std::string body =
      "<MyKeloData><ChargenJob><Charge nr='K1' date='2026-01-02' type='S' loadid='5' program='P &amp; Q'"
      " device='D' device_serial='S' inst_id='9' inst_name='O&apos;Brien' inst_content='c'/></ChargenJob>"
      "</MyKeloData>";
  CXmlReader reader(Document(body), JobReadMode::kChargeList, /*portal_mode=*/true);
  ASSERT_TRUE(reader.Parse());
  ASSERT_EQ(reader.targets().size(), 1u);
  // Each value carries its attribute name as prefix, except nr, which is written as charge.
  // Entities are already decoded here, so &amp;amp; in the document would differ from the plain &
  // expected.
  EXPECT_EQ(reader.targets()[0],
            "charge=K1\x03" "date=2026-01-02\x03" "type=S\x03" "loadid=5\x03" "program=P & Q\x03" "device=D\x03"
            "device_serial=S\x03" "inst_id=9\x03" "inst_name=O'Brien\x03" "inst_content=c");
}

TEST(XmlReaderTest, JobWithDataTakesContainersAndInstruments) {
  const std::string body =
      "<OrlanData><ReleaseJob><ProcData><ProcID>12</ProcID><User>M&#252;ller &lt;A&gt;</User></ProcData>"
      "<Ignored><X>1</X></Ignored>"
      "<InstData><Instrument InstrID='7' InstrName='Schere' TopLevel='1'/><Set InstrID='8'/></InstData>"
      "</ReleaseJob></OrlanData>";
  CXmlReader reader(Document(body), JobReadMode::kJobWithData);
  ASSERT_TRUE(reader.Parse());
  const CKeloData& result = reader.result();
  // The four entries are the job name, the ProcData container and two instruments; Ignored adds
  // nothing.
  ASSERT_EQ(result.Count(), 4u);
  EXPECT_EQ(result.GetValue("OrlanData"), "ReleaseJob");
  const CKeloData& container = List(result, 1);
  EXPECT_EQ(container.GetValue("Container"), "ProcData");
  EXPECT_EQ(container.GetValue("ProcID"), "12");
  EXPECT_EQ(container.GetValue("User"), "Müller <A>");
  const CKeloData& first = List(result, 2);
  EXPECT_EQ(result.At(2)->name, "Instrument");
  // The element has three attributes, but the list holds an entry for each of the nine known keys,
  // empty where the attribute is missing.
  EXPECT_EQ(first.Count(), 9u);
  EXPECT_EQ(first.GetValue("InstrName"), "Schere");
  EXPECT_EQ(first.GetValue("CounterID"), "");
  // The entry was a Set element: whatever stands directly inside InstData is taken as an
  // instrument.
  EXPECT_EQ(List(result, 3).GetValue("InstrID"), "8");
}

TEST(XmlReaderTest, ReleaseInstrumentsTakeFiveAttributesInDocumentOrder) {
  const std::string body =
      "<OrlanData><ReleaseJob><InstData><I InstrID='3' IsTemplate='1' CounterID='4' TopLevel='1'"
      " InstrName='x'/><I InstrID='2'/></InstData><InstData><I InstrID='1'/></InstData></ReleaseJob></OrlanData>";
  CXmlReader reader(Document(body), JobReadMode::kReleaseInstruments);
  ASSERT_TRUE(reader.Parse());
  ASSERT_EQ(reader.result().Count(), 3u);
  // The ids run downwards and span two InstData blocks, so sorting or reading only the first block
  // would show.
  const std::string order[] = {"3", "2", "1"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(List(reader.result(), i).Count(), 5u);
    EXPECT_EQ(List(reader.result(), i).GetValue("InstrID"), order[i]);
  }
  // InstrName is in the document but not among the five keys of this mode, so it is left out.
  EXPECT_EQ(List(reader.result(), 0).GetValue("InstrName"), "");
}

TEST(XmlReaderTest, MaterialCheckTakesKnownChildrenAndCollectsIds) {
  const std::string body =
      "<OrlanData><MatCheckJob option='9'><Material format='HIBC'><MatID>4</MatID><Extra>x</Extra>"
      "<MatDescription>Tupfer 10% _fein_</MatDescription></Material><Material format='NONE'><MatID>5</MatID>"
      "</Material></MatCheckJob></OrlanData>";
  CXmlReader reader(Document(body), JobReadMode::kMaterialCheck);
  ASSERT_TRUE(reader.Parse());
  EXPECT_EQ(reader.result().GetValue("option"), "9");
  // Position 0 holds the option, so the materials start at 1.
  const CKeloData& first = List(reader.result(), 1);
  // These are format, MatID and MatDescription; Extra is not a known child and is skipped.
  EXPECT_EQ(first.Count(), 3u);
  EXPECT_EQ(first.GetValue("format"), "HIBC");
  EXPECT_EQ(first.GetValue("MatDescription"), "Tupfer 10% _fein_");
  EXPECT_EQ(reader.targets(), (std::vector<std::string>{"4", "5"}));
}

TEST(XmlReaderTest, HostileSizesAreRefusedWithinBounds) {
  std::u16string too_long = Document("<OrlanData><ReleaseJob/></OrlanData>");
  // The document is valid before the blanks are added, so its length is the reason for the
  // refusal.
  too_long.append(CXmlReader::kMaxDocumentUnits, u' ');
  EXPECT_FALSE(CXmlReader(too_long, JobReadMode::kReleaseInstruments).Parse());

  std::string deep = "<OrlanData><ReleaseJob><InstData>";
  // The elements are also never closed, so the document has to be refused even if its depth were
  // accepted.
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  EXPECT_FALSE(CXmlReader(Document(deep), JobReadMode::kReleaseInstruments).Parse());

  // Each root is well formed by itself, but a document may have only one.
  std::string two_roots = "<OrlanData><ReleaseJob/></OrlanData><OrlanData/>";
  EXPECT_FALSE(CXmlReader(Document(two_roots), JobReadMode::kReleaseInstruments).Parse());
}

TEST(XmlReaderTest, WrittenLabelJobReadsBack) {
  LabelEntry label;
  label.user = "O'Neil & <Co>";
  label.charge = "B204718";
  const std::string document = WriteLabelJob({label, label});
  CXmlReader reader(text::Utf8ToUtf16(document), JobReadMode::kJobWithData);
  ASSERT_TRUE(reader.Parse());
  // One entry for the job name and one container for each of the two labels.
  ASSERT_EQ(reader.result().Count(), 3u);
  // The apostrophe, ampersand and angle brackets must survive escaping on the way out and decoding
  // on the way in.
  EXPECT_EQ(List(reader.result(), 1).GetValue("User"), "O'Neil & <Co>");
  EXPECT_EQ(List(reader.result(), 2).GetValue("KeloCharge"), "B204718");
}

}  // namespace
}  // namespace kelo::controller
