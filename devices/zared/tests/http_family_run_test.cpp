// The Zared washers of the 868x, 7111, 85xx32, 85xx30 and KS web
// interfaces in the devices engine (engine, Zared module, socket
// transport, the family's protocol and parser from the registry, the
// device added as a user adds it): the loopback peer the family's
// protocol tests talk to serves one finished cycle of the parser's
// fixture, and the cycle becomes a record file that names the washer and
// the cycle, holds its program, start and result, and holds what the
// parser's golden record holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "devices/zared/device_zared_network.h"
#include "devices/zared/tests/zared_network_run.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/oleaut/date.h"
#include "platform/text/code_page.h"
#include "protocols/http/answer_texts.h"
#include "protocols/http/testing/peer_process.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"

namespace {

using namespace kelo::devices::zared;
using namespace kelo::devices::zared::testing;
using kelo::corelib::CKeloStorage;
namespace process_data = kelo::record_format::process_data;

const std::string kXkmTests = KELO_SOURCE_DIR "/parsers/zared_xkm/tests/";
const std::string kKsTests = KELO_SOURCE_DIR "/parsers/zared_xml_ks/tests/";

// What the record of the served cycle states, as its fixture has it.
struct Cycle {
  const char *device_id;
  const char *number;
  const char *program;
  const char *start; // YYYY-MM-DD hh:mm:ss
  const char *result;
};

struct Family {
  const char *name;
  const char *model;
  const char *peer; // a script of the HTTP testing kit
  std::vector<std::string> arguments;
  std::vector<std::pair<ULONG, const char *>> parameters;
  // The parser's golden dump of the same cycle, whose process data and
  // streams the record holds.
  std::string golden;
  Cycle cycle;
  // The cycle standing as the last one once the record has ended; null
  // where the protocol keeps none.
  const char *last_cycle;
};

void PrintTo(const Family &family, std::ostream *out) { *out << family.name; }

const std::vector<std::pair<ULONG, const char *>> kLogin = {
    {kLoginName, "kelo"}, {9, "Secret-7"}, {kLastCycle, "1"}};
const Family kFamilies[] = {
    {"868x",
     CDeviceZared868x01::kModelTypeId,
     "zared_868x_fixture_device.py",
     {kXkmTests + "fixtures/868x_cycle.json"},
     kLogin,
     kXkmTests + "golden/868x_cycle.dump",
     {"A123456", "4711", "Universel", "2023-05-04 10:00:00", "OK"},
     "4711"},
    {"7111",
     CDeviceZared7111::kModelTypeId,
     "zared_868x_fixture_device.py",
     {kXkmTests + "fixtures/7111_cycle.json"},
     kLogin,
     kXkmTests + "golden/7111_cycle.dump",
     {"A123456", "301", "Instruments", "2023-06-01 07:30:00", "Cycle OK"},
     "301"},
    {"85xx32",
     CDeviceZared85xx3201::kModelTypeId,
     "zared_868x_fixture_device.py",
     {kXkmTests + "fixtures/85xx32_cycle.json"},
     kLogin,
     kXkmTests + "golden/85xx32_cycle.dump",
     {"B7730021", "412", "Universel", "2024-02-05 09:00:00", "Cycle OK"},
     "412"},
    {"85xx30",
     CDeviceZared85xx3001::kModelTypeId,
     "zared_85xx30_fixture_device.py",
     {kXkmTests + "fixtures/cycle_85xx30.xmls"},
     {{kLastCycle, "40"}},
     kXkmTests + "golden/cycle_85xx30.dump",
     {"FAB1234", "41", "Instruments (Laboratory)", "2024-03-12 09:15:00",
      "OK"},
     "41"},
    {"KS",
     CDeviceZaredKsHttpDefault::kModelTypeId,
     "zared_ks_fixture_device.py",
     {kKsTests + "fixtures"},
     {{kProtocolMode, "0"}},
     kKsTests + "golden/ks_cycle.dump",
     {"KS-20431", "1234", "Vario TD", "2024-03-12 09:15:00",
      "Programme termin\xe9"},
     nullptr},
};

// The date as YYYY-MM-DD hh:mm:ss; empty where the value is no date.
std::string DateText(const kelo::corelib::CKeloProperty &property) {
  const CComVariant value = property.GetValue();
  kelo::oleaut::DateParts parts;
  if (value.vt != VT_DATE || !kelo::oleaut::SplitDate(value.date, &parts))
    return {};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", parts.year,
                parts.month, parts.day, parts.hour, parts.minute, parts.second);
  return text;
}

class HttpFamilyRun : public ZaredNetworkRun,
                      public ::testing::WithParamInterface<Family> {};

TEST_P(HttpFamilyRun, AServedCycleBecomesARecordFile) {
  const Family &family = GetParam();
  kelo::parsers::testing::CTestFolder folder(std::string("kelo-zared-run-") +
                                             family.name);
  const fs::path log = folder.Path() / "requests.log";
  kelo::http::testing::PeerProcess washer;
  std::vector<std::string> arguments = {log.string()};
  arguments.insert(arguments.end(), family.arguments.begin(),
                   family.arguments.end());
  ASSERT_TRUE(
      washer.Start(kelo::http::testing::PeerScript(family.peer), arguments));
  const std::string record_path = (folder.Path() / "record.vsf").string();
  CKeloStorage protocol;
  CKeloStorage device = AddDevice(family.model, washer.Port(), "key-zared-http",
                                  record_path, protocol);
  ASSERT_TRUE(protocol.IsValid());
  for (const auto &[id, value] : family.parameters)
    protocol.CreateProperty(id).SetValueString(value, false, true);
  EXPECT_TRUE(RunDevices([&] {
    return Filed() && LinkState(device) != kelo::parsers::kLinkRecording &&
           (!family.last_cycle ||
            TextOf(protocol, kLastCycle) == family.last_cycle);
  }));
  washer.Stop();
  const CKeloStorage stored = FiledRecord(record_path);
  ASSERT_TRUE(stored.IsValid());
  const CKeloStorage information = Section(stored, Section::Information);
  EXPECT_EQ(TextOf(information, kelo::devices::kInfoDeviceId),
            family.cycle.device_id);
  EXPECT_EQ(
      TextOf(information, kelo::record_format::information::kCycleCounter.id),
      family.cycle.number);
  const CKeloStorage process = Section(stored, Section::ProcessData);
  EXPECT_EQ(TextOf(process, process_data::kProgramName.id),
            family.cycle.program);
  EXPECT_EQ(DateText(process.GetProperty(process_data::kStart.id,
                                         kelo::storage::sofNoCreate)),
            family.cycle.start);
  EXPECT_EQ(TextOf(process, process_data::kResult.id), family.cycle.result);
  const std::string dump = kelo::parsers::testing::DumpStorage(stored);
  const std::string golden = kelo::parsers::testing::ReadFixture(family.golden);
  for (const char *head :
       {"storage \"0020.ProcessData\"", "storage \"StreamData\""}) {
    SCOPED_TRACE(head);
    const std::string expected = Subtree(golden, head);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Subtree(dump, head), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Families, HttpFamilyRun,
                         ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<Family> &info) {
                           return std::string("Zared") + info.param.name;
                         });

std::string DeviceMessage(const CKeloStorage &device) {
  return TextOf(device.GetStorage(kelo::record_format::SectionClass(
                    Section::Information)),
                kelo::record_format::information::kDeviceMessage.id);
}

// A KS washer that answers 401 to every request (its password changed)
// records nothing, and the device message says why until it answers again;
// then the cycle it serves is filed and the message is gone.
TEST_F(ZaredNetworkRun, AWasherThatRefusesTheCredentialsIsSaidUntilItAnswers) {
  kelo::parsers::testing::CTestFolder folder("kelo-zared-run-refusing");
  const fs::path log = folder.Path() / "requests.log";
  const fs::path refuse = folder.Path() / "refuse";
  std::ofstream(refuse).put('1');
  kelo::http::testing::PeerProcess washer;
  ASSERT_TRUE(washer.Start(
      kelo::http::testing::PeerScript("zared_ks_fixture_device.py"),
      {log.string(), kKsTests + "fixtures", "--refuse-while", refuse.string()}));
  const std::string record_path = (folder.Path() / "record.vsf").string();
  CKeloStorage protocol;
  CKeloStorage device =
      AddDevice(CDeviceZaredKsHttpDefault::kModelTypeId, washer.Port(),
                "key-zared-http", record_path, protocol);
  protocol.CreateProperty(kProtocolMode).SetValueString("0", false, true);
  const std::string refused = kelo::text::Utf8ToAnsi(
      kelo::text::Utf16ToUtf8(kelo::http::kAnswerTexts[0].text));
  bool said = false;
  EXPECT_TRUE(RunDevices([&] {
    if (!said && DeviceMessage(device) == refused) {
      said = true;
      EXPECT_FALSE(Filed());
      fs::remove(refuse);
    }
    return said && Filed() && DeviceMessage(device).empty() &&
           LinkState(device) != kelo::parsers::kLinkRecording;
  })) << "the message: " << DeviceMessage(device);
  washer.Stop();
  EXPECT_TRUE(said);
  EXPECT_TRUE(FiledRecord(record_path).IsValid());
}

} // namespace
