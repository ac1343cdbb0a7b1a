// The Zared DGS parser on the test host: a charge's answers give the golden
// record however they are cut, with the values they must give; the result
// flag; a new charge counter ends a cycle still open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "parsers/zared_xml_dgs/zared_dgs_family.h"
#include "platform/atl/coledatetime.h"
#include "platform/sys/testing/temp_folder.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/sensors.h"

namespace kelo::parsers::zared_dgs {

using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using kelo::parsers::stream::testing::CParserOnHost;
using kelo::parsers::testing::ReadFixture;
using kelo::parsers::testing::Replay;
using kelo::parsers::testing::ReplayMode;

// The literals join at compile time, so KELO_SOURCE_DIR must be a string literal too; the closing
// slash lets the tests append relative names directly.
const std::string kFolder = KELO_SOURCE_DIR "/parsers/zared_xml_dgs/tests/";

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<ZaredDgsFamily>>(); }
// Built from the same kSensors table the family's settings use, so the prepared sensors and the
// parser's go by the same names.
const auto kPrepare = kelo::parsers::regex::testing::SensorsPreparer(kSensors);

std::string Charge() { return ReadFixture(kFolder + "fixtures/dgs_charge.xmls"); }

// The text is first put into the form the dump writes, since a raw search would miss what
// DumpedText changes.
bool Holds(const std::string& dump, const std::string& text) {
  return dump.find(kelo::parsers::testing::DumpedText(text)) != std::string::npos;
}

// Wraps a body in the two nested elements named after the kind: "MachineStateInfo" gives
// GetMachineStateInfoResponse around GetMachineStateInfoResult. Each call makes a complete
// document with its own declaration, so answers can be fed one after the other by joining the
// strings.
std::string Envelope(const std::string& kind, const std::string& body) {
  return "<?xml version=\"1.0\"?><soap:Envelope><soap:Body><Get" + kind + "Response><Get" + kind + "Result>" + body +
         "</Get" + kind + "Result></Get" + kind + "Response></soap:Body></soap:Envelope>";
}

// Only counter and time vary; the date stays 01.02.2024. The current phase step has to be there,
// as a state answer without a phase gives no token and so would open no cycle.
std::string State(const std::string& counter, const std::string& time) {
  return Envelope("MachineStateInfo", "<stateInfo><general><date>01.02.2024</date><time>" + time +
                                          "</time></general><charge><chargeCounter>" + counter +
                                          "</chargeCounter><chargeDataAvailable>0</chargeDataAvailable>"
                                          "<currentPhaseStep>Sterilisation</currentPhaseStep></charge></stateInfo>");
}

TEST(ZaredDgs, AChargeGivesTheGoldenRecordHoweverItIsCut) {
  const std::string stream = Charge();
  // A folder of its own: the whole program and its tests run alone at the same time.
  const kelo::sys::testing::TempFolder folder("zared_dgs_answer");
  // The stream is several XML documents in a row, which xmllint would refuse as one, so it is cut
  // at each declaration and every answer is checked alone. The last answer finds no further
  // declaration; npos is then passed on as the length and takes the rest.
  for (std::size_t start = stream.find("<?xml"); start != std::string::npos;) {
    const std::size_t next = stream.find("<?xml", start + 1);
    const std::string path = (folder.path() / "zared_dgs_answer.xml").string();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // xmllint opens it. Each answer overwrites the one before.
    std::ofstream(path, std::ios::binary) << stream.substr(start, next == std::string::npos ? next : next - start);
    EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0) << "answer at " << start;
    start = next;
  }
  auto replay = [&](ReplayMode mode, std::size_t split) {
    return Replay(Make, stream, mode, split, 0, 0, kPrepare).records;
  };
  const std::vector<std::string> whole = replay(ReplayMode::kWhole, 0);
  // Fatal, because whole[0] is read below.
  ASSERT_EQ(whole.size(), 1u);
  const std::string golden = kFolder + "golden/dgs_charge.dump";
  // With the variable set, the golden file is rewritten before it is read back, so the comparison
  // after it then checks nothing but the write; the cut checks still count.
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << whole[0];
  EXPECT_EQ(whole[0], ReadFixture(golden));
  EXPECT_EQ(replay(ReplayMode::kByteByByte, 0), whole) << "byte by byte";
  for (std::size_t split : kelo::parsers::testing::CutPositions(stream)) {
    // Stops at the first cut that differs, as ADD_FAILURE alone would let the loop go on and
    // report many more.
    if (replay(ReplayMode::kSplitAt, split) != whole) {
      ADD_FAILURE() << "split at " << split;
      break;
    }
  }
}

TEST(ZaredDgs, TheChargeCarriesItsTimesSamplesAndLines) {
  CParserOnHost device(Make(), kPrepare);
  device.Feed(Charge());
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "Instrumente 134");
  EXPECT_EQ(format::Read(device.Section(format::Section::Information), format::information::kCycleCounter), 17u);
  EXPECT_EQ(device.Text(format::process_data::kResult), "Charge freigegeben");
  // The seconds stay in the stored start and end.
  const CKeloStorage data = device.Section(format::Section::ProcessData);
  EXPECT_EQ(COleDateTime(format::Read(data, format::process_data::kStart)), COleDateTime(2024, 2, 1, 10, 15, 30));
  EXPECT_EQ(COleDateTime(format::Read(data, format::process_data::kEnd)), COleDateTime(2024, 2, 1, 10, 20, 45));
  const LONG none = format::sensor::kNoValue;
  EXPECT_EQ(device.Samples("Sensor02"), (std::vector<LONG>{13450000, 13500000})) << "134,5 x 100000";
  EXPECT_EQ(device.Samples("Sensor01"), (std::vector<LONG>{none, none})) << "--- marks none";
  EXPECT_EQ(device.Samples("Sensor03"), (std::vector<LONG>{none, none})) << "50000 x 100000 does not fit";
  EXPECT_EQ(device.Samples("Sensor04"), (std::vector<LONG>{none, none})) << "no number";
  EXPECT_EQ(device.Samples("Sensor05"), (std::vector<LONG>{-100000, none})) << "-1 is a reading";
  // 2147483647 is the top of a 32-bit sample and stands for the reading 21474.83647; the product
  // has to be formed in 64 bits to tell it from one that is too large.
  EXPECT_EQ(device.Samples("Sensor06"), (std::vector<LONG>{none, 2147483647})) << "the largest that fits, in 64 bits";
  EXPECT_EQ(device.Samples("Sensor07"), (std::vector<LONG>{1, none}));
  const std::string dump = device.Dump();
  // Checks the order of the protocol's kinds, error, key and plain lines, with the separator
  // between them. The umlauts and the degree sign are single ANSI bytes. The literal is split
  // after \xb0 because the C behind it would otherwise be read as another hex digit.
  EXPECT_TRUE(Holds(dump, "01.02.2024 10:16:00 Druck zu niedrig\n01.02.2024 10:17:00 T\xfcr offen\n\n\n"
                          "Programm: Instrumente 134\nErgebnis: Charge freigegeben\nBediener: M\xfcller\n\n\n"
                          "Sterilisation 134 \xb0" "C erreicht\n"));
}

TEST(ZaredDgs, TheResultElementGivesTheSucceededFlag) {
  auto flag_after = [](const std::string& result) {
    CParserOnHost device(Make(), kPrepare);
    // The state answer comes first to open a cycle; the protocol then has a record for its result
    // to go into.
    device.Feed(State("5", "08:00:00") + Envelope("MachineProcessProtocolInfo", "<process>" + result + "</process>"));
    EXPECT_EQ(device.Records(), 1u);
    // Compares only 400 characters from the process data section on, so differences elsewhere in
    // the dump do not count. If the section were absent, substr would throw and the test would
    // fail.
    return device.Dump().substr(device.Dump().find("0020.ProcessData"), 400);
  };
  const std::string none = flag_after("");
  const std::string succeeded = flag_after("<result>1</result>");
  const std::string failed = flag_after("<result>0</result>");
  EXPECT_NE(succeeded, failed);
  EXPECT_NE(succeeded, none);
  // Only 1 means success here: 2 gives the same flag as 0, while an absent or empty result gives
  // none.
  EXPECT_EQ(flag_after("<result>2</result>"), failed);
  EXPECT_EQ(flag_after("<result></result>"), none) << "an empty result gives no flag";
}

TEST(ZaredDgs, ANewChargeCounterEndsTheOpenCycle) {
  CParserOnHost device(Make(), kPrepare);
  // The second answer repeats counter 5 and stays in the open cycle; the third brings 6, which
  // closes the first record and opens another, hence two records from three answers.
  device.Feed(State("5", "08:00:00") + State("5", "08:01:00") + State("6", "09:00:00"));
  ASSERT_EQ(device.Records(), 2u);
  EXPECT_EQ(format::Read(device.Section(format::Section::Information), format::information::kCycleCounter), 6u);
  const std::string first = kelo::parsers::testing::DumpStorage(device.Host().Records().front());
  EXPECT_NE(first.find("property 12 vt 19 = 5"), std::string::npos);
}

TEST(ZaredDgs, AByteOrderMarkBeforeTheDeclarationIsPassedOver) {
  CParserOnHost device(Make(), kPrepare);
  // The three bytes are the UTF-8 byte order mark; reading counter 5 shows that the answer behind
  // it is still parsed.
  device.Feed("\xEF\xBB\xBF" + State("5", "08:00:00"));
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_EQ(format::Read(device.Section(format::Section::Information), format::information::kCycleCounter), 5u);
}

}  // namespace
}  // namespace kelo::parsers::zared_dgs
