// The Zared washers of the 868x, 7111, 85xx32, 85xx30 and KS web
// interfaces in the devices engine (engine, Zared module, socket
// transport, the family's protocol and parser from the registry, the
// device added as a user adds it): a wsgiref peer on loopback serves one
// finished cycle of the parser's fixture, and the cycle becomes a record
// file that holds what the parser's golden record holds.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "devices/zared/device_zared_network.h"
#include "devices/zared/tests/zared_network_run.h"
#include "parsers/framework/testing/test_host.h"
#include "protocols/http/testing/peer_process.h"

namespace {

using namespace kelo::devices::zared;
using namespace kelo::devices::zared::testing;
using kelo::corelib::CKeloStorage;

const std::string kXkmTests = KELO_SOURCE_DIR "/parsers/zared_xkm/tests/";
const std::string kKsTests = KELO_SOURCE_DIR "/parsers/zared_xml_ks/tests/";

struct Family {
  const char *name;
  const char *model;
  std::string script;
  std::vector<std::string> arguments;
  std::vector<std::pair<ULONG, const char *>> parameters;
  // The golden dump whose process data and streams the record holds;
  // empty where the parser keeps no golden of a served cycle.
  std::string golden;
  // What the record file's dump holds where there is no golden.
  std::vector<std::string> holds;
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
     kelo::http::testing::PeerScript("zared_868x_fixture_device.py"),
     {kXkmTests + "fixtures/868x_cycle.json"},
     kLogin,
     kXkmTests + "golden/868x_cycle.dump",
     {},
     "4711"},
    {"7111",
     CDeviceZared7111::kModelTypeId,
     kelo::http::testing::PeerScript("zared_868x_fixture_device.py"),
     {kXkmTests + "fixtures/7111_cycle.json"},
     kLogin,
     kXkmTests + "golden/7111_cycle.dump",
     {},
     "301"},
    {"85xx32",
     CDeviceZared85xx3201::kModelTypeId,
     kelo::http::testing::PeerScript("zared_868x_fixture_device.py"),
     {kXkmTests + "fixtures/85xx32_cycle.json"},
     kLogin,
     kXkmTests + "golden/85xx32_cycle.dump",
     {},
     "412"},
    {"85xx30",
     CDeviceZared85xx3001::kModelTypeId,
     kelo::http::testing::PeerScript("zared_85xx30_fixture_device.py"),
     {kXkmTests + "fixtures/cycle_85xx30.xmls"},
     {{kLastCycle, "40"}},
     kXkmTests + "golden/cycle_85xx30.dump",
     {},
     "41"},
    {"KS",
     CDeviceZaredKsHttpDefault::kModelTypeId,
     KELO_SOURCE_DIR "/protocols/zared_xml/tests/zared_ks_fixture_device.py",
     {kKsTests + "fixtures"},
     {{kProtocolMode, "0"}},
     "",
     {"property 9 vt 8 = Vario TD", "stream \"Sensor01\" 800 "},
     nullptr},
};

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
  ASSERT_TRUE(washer.Start(family.script, arguments));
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
  const std::string dump = kelo::parsers::testing::DumpStorage(stored);
  if (!family.golden.empty()) {
    const std::string golden =
        kelo::parsers::testing::ReadFixture(family.golden);
    for (const char *head :
         {"storage \"0020.ProcessData\"", "storage \"StreamData\""}) {
      SCOPED_TRACE(head);
      const std::string expected = Subtree(golden, head);
      ASSERT_FALSE(expected.empty());
      EXPECT_EQ(Subtree(dump, head), expected);
    }
  }
  for (const std::string &part : family.holds)
    EXPECT_NE(dump.find(part), std::string::npos) << part;
}

INSTANTIATE_TEST_SUITE_P(Families, HttpFamilyRun,
                         ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<Family> &info) {
                           return std::string("Zared") + info.param.name;
                         });

} // namespace
