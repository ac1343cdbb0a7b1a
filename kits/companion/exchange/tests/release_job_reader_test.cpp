/*
 * Checks ReadReleaseJob by comparing text: Read runs the reader and Describe flattens the values,
 * in their order, into one line, so that a single comparison covers names, values, order and
 * duplicates. One test reads a full document in both modes; the other runs a table of small
 * documents through the rules for root, first child and sections.
 */
#include "kits/companion/exchange/release_job_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace kelo::label {
namespace {

// "name=value;" per value, a nested list in parentheses.
std::string Describe(const controller::CKeloData& values) {
  std::string text;
  for (std::size_t i = 0; i < values.Count(); ++i) {
    const controller::KeloElement& element = *values.At(i);
    text += element.name + "=";
    // A nested list is described by the same function, so an instrument becomes
    // "Instrument=(InstrID=5;fkInstrParent=2;);".
    if (const auto* nested = std::get_if<std::shared_ptr<const controller::CKeloData>>(&element.value)) {
      text += "(" + Describe(**nested) + ")";
    } else {
      text += element.AsText();
    }
    text += ";";
  }
  return text;
}

std::string Read(const std::string& document, ReleaseJobMode mode) {
  const auto values = ReadReleaseJob(document, mode);
  // "refused" stands for no list at all and differs from the empty text of a job that was accepted
  // but had nothing to take.
  return values ? Describe(*values) : "refused";
}

// Holds an unknown element, "Colour", which must be missing from the result, as well as attributes
// in apostrophes, an escaped ampersand and an instrument without attributes.
constexpr char kJob[] =
    "<?xml version='1.0' encoding='UTF-8'?><OrlanData><ReleaseJob>"
    "<Info><FileStamp>20261230</FileStamp><ProcID>17</ProcID><ProcDataFile>p.dat</ProcDataFile>"
    "<MedDevice>Vacuklav</MedDevice><DevKeloID>4</DevKeloID><Serial>S-1</Serial><CycleCount>812</CycleCount>"
    "<Colour>red</Colour></Info>"
    "<ProcData><State>1</State><KeloCharge>B204718</KeloCharge><ProgName>134 &amp; B</ProgName>"
    "<Result>OK</Result><ProcStart>10:00</ProcStart><ProcEnd>10:40</ProcEnd></ProcData>"
    "<InstData><Instr InstrID='5' fkInstrParent='2'/><Instr/></InstData>"
    "</ReleaseJob></OrlanData>";

TEST(ReleaseJobReaderTest, ModesTakeTheirSections) {
  EXPECT_EQ(Read(kJob, ReleaseJobMode::kProcessData),
            "FileStamp=20261230;ProcID=17;ProcDatafile=p.dat;D4=Vacuklav;DevKeloID=4;D10=S-1;D12=812;"
            "7=1;8=B204718;9=134 & B;10=OK;4=10:00;5=10:40;");
  // An instrument without attributes still gives an entry, with both names and empty values.
  EXPECT_EQ(Read(kJob, ReleaseJobMode::kInstruments),
            "Instrument=(InstrID=5;fkInstrParent=2;);Instrument=(InstrID=;fkInstrParent=;);");
}

TEST(ReleaseJobReaderTest, DocumentRules) {
  struct Case {
    const char* document;
    ReleaseJobMode mode;
    const char* values;
  };
  // In the first row the job is the second child, which is refused although a ReleaseJob is there.
  // The fourth row breaks off after a ProcID was read, and that value must not come out.
  const Case cases[] = {
      {"<OrlanData><LabelJob/><ReleaseJob><Info><ProcID>1</ProcID></Info></ReleaseJob></OrlanData>",
       ReleaseJobMode::kProcessData, "refused"},
      {"<Other><ReleaseJob><Info/></ReleaseJob></Other>", ReleaseJobMode::kProcessData, "refused"},
      {"<OrlanData><ReleaseJob/></OrlanData>", ReleaseJobMode::kProcessData, "refused"},
      {"<OrlanData><ReleaseJob><Info><ProcID>1</ProcID></Info>", ReleaseJobMode::kProcessData, "refused"},
      {"", ReleaseJobMode::kProcessData, "refused"},
      // A known element twice gives two values of one name.
      {"<OrlanData><ReleaseJob><Info><ProcID>1</ProcID><ProcID>2</ProcID></Info></ReleaseJob></OrlanData>",
       ReleaseJobMode::kProcessData, "ProcID=1;ProcID=2;"},
      // A section of the other mode is visited but adds nothing.
      {"<OrlanData><ReleaseJob><InstData><I InstrID='1'/></InstData></ReleaseJob></OrlanData>",
       ReleaseJobMode::kProcessData, ""},
      {"<OrlanData><ReleaseJob><Info><ProcID>1</ProcID></Info></ReleaseJob></OrlanData>",
       ReleaseJobMode::kInstruments, ""},
      // Only the first job counts; a later sibling of the root's first child is skipped.
      {"<OrlanData><ReleaseJob><Info><ProcID>1</ProcID></Info></ReleaseJob>"
       "<ReleaseJob><Info><ProcID>2</ProcID></Info></ReleaseJob></OrlanData>",
       ReleaseJobMode::kProcessData, "ProcID=1;"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.document, c.mode), c.values) << c.document;
}

}  // namespace
}  // namespace kelo::label
