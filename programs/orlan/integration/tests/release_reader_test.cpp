/*
 * Parses small XML documents with CXmlReader in its release result mode and compares what comes
 * out with expected text. Each case is converted to UTF-16, parsed, and its two lists, the general
 * values and the instruments, are flattened by Shape into one string apiece. Comparing strings
 * checks names, texts, nesting and order at once, and a refused document must leave both lists
 * empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kits/companion/jobs/xml_reader.h"
#include "platform/text/code_page.h"

namespace kelo::orlan {
namespace {

using controller::CKeloData;
using controller::CXmlReader;
using controller::JobReadMode;

// A list as "name=text;" pairs, nested lists in brackets.
std::string Shape(const CKeloData& data) {
  std::string shape;
  for (std::size_t i = 0; i < data.Count(); ++i) {
    const auto& element = *data.At(i);
    shape += element.name + "=";
    // get_if gives a pointer to the shared_ptr, so two dereferences reach the nested list; other
    // values are printed as text.
    if (const auto* nested = std::get_if<std::shared_ptr<const CKeloData>>(&element.value)) {
      shape += "[" + Shape(**nested) + "]";
    } else {
      shape += element.AsText();
    }
    // The closing semicolon keeps an empty value visible: "InstrName=;" differs from a missing
    // InstrName.
    shape += ";";
  }
  return shape;
}

// A result as the release dialog writes it: indented, one element a line.
constexpr char kDialogResult[] =
    "<?xml version='1.0' encoding='UTF-8' standalone='yes'?>\n"
    "<OrlanData>\n"
    "  <ReleaseJob>\n"
    "    <Info>released</Info>\n"
    "    <ProcData>\n"
    "      <ProcID>12</ProcID>\n"
    "      <User>Meier, Anna</User>\n"
    "    </ProcData>\n"
    "    <InstData>\n"
    "      <Instrument InstrID=\"7\" fkInstrParent=\"3\" InstrName=\"Schere\" InstrSerial=\"S-1\"\n"
    "                  InstrDurability=\"180\" InstrActProc=\"12\" IsTemplate=\"0\" CounterID=\"2\" TopLevel=\"1\"/>\n"
    "    </InstData>\n"
    "  </ReleaseJob>\n"
    "</OrlanData>\n";

TEST(ReleaseResultReaderTest, ValuesAndInstrumentsOfEachShape) {
  // The document gives only InstrID='9', yet nine names are expected in fixed order, the absent
  // ones with empty text.
  const std::string kEmptyInstrument =
      "Instrument=[InstrID=9;fkInstrParent=;InstrName=;InstrSerial=;InstrDurability=;InstrActProc=;IsTemplate=;"
      "CounterID=;TopLevel=;];";
  struct Case {
    std::string document;
    bool parsed;
    std::string values;
    std::string instruments;
  };
  // Refused are a document without a job, one with another job, a root in different letter case
  // and one cut off before its end tags. Repeated sections stay separate entries, and Info appears
  // in neither list.
  const Case cases[] = {
      {"<OrlanData/>", false, "", ""},
      {"<OrlanData><LabelJob><ProcData><A>1</A></ProcData></LabelJob></OrlanData>", false, "", ""},
      {"<Orlandata><ReleaseJob/></Orlandata>", false, "", ""},
      {"<OrlanData><ReleaseJob><ProcData><A>1</A></ProcData>", false, "", ""},
      {"<OrlanData><ReleaseJob><Info>x</Info></ReleaseJob></OrlanData>", true, "OrlanData=ReleaseJob;", ""},
      {"<OrlanData><ReleaseJob><InstData><Instrument InstrID='9'/></InstData></ReleaseJob></OrlanData>", true,
       "OrlanData=ReleaseJob;", kEmptyInstrument},
      {"<OrlanData><ReleaseJob><ProcData/></ReleaseJob></OrlanData>", true,
       "OrlanData=ReleaseJob;ProcData=[Container=ProcData;];", ""},
      {"<OrlanData><ReleaseJob><Label><A>1</A></Label><Label><B>2</B></Label></ReleaseJob></OrlanData>", true,
       "OrlanData=ReleaseJob;Label=[Container=Label;A=1;];Label=[Container=Label;B=2;];", ""},
      {kDialogResult, true, "OrlanData=ReleaseJob;ProcData=[Container=ProcData;ProcID=12;User=Meier, Anna;];",
       "Instrument=[InstrID=7;fkInstrParent=3;InstrName=Schere;InstrSerial=S-1;InstrDurability=180;"
       "InstrActProc=12;IsTemplate=0;CounterID=2;TopLevel=1;];"},
  };
  for (const Case& c : cases) {
    // A new reader for each case keeps values of one document out of the next.
    CXmlReader reader(text::Utf8ToUtf16(c.document), JobReadMode::kReleaseResult);
    EXPECT_EQ(reader.Parse(), c.parsed) << c.document;
    EXPECT_EQ(Shape(reader.result()), c.values) << c.document;
    EXPECT_EQ(Shape(reader.instruments()), c.instruments) << c.document;
  }
}

}  // namespace
}  // namespace kelo::orlan
