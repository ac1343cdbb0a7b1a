// The protocols of the 868x, 85xx32, 7111 and 863x families against a
// simulated device (Python, wsgiref on loopback), driven by the socket
// transport through the registry as a device drives them, under a clock
// the test moves: the blocks that reach the parser, in their order and
// with their fields, and the requests the device saw.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "contracts/device_ids.h"
#include "contracts/protocol_ids.h"
#include "contracts/transport_interfaces.h"
#include "corelib/storage_client/kelo_storage.h"
#include "platform/com/class_factory.h"
#include "platform/com/guid_text.h"
#include "platform/crypto/testing/installation_key_guard.h"
#include "platform/sys/clock.h"
#include "platform/sys/testing/temp_folder.h"
#include "protocols/http/testing/peer_process.h"
#include "protocols/testing/recording_parser.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/secret_property.h"

namespace {

namespace fs = std::filesystem;
using kelo::http::testing::PeerProcess;
using kelo::http::testing::RunCommand;
using kelo::http::testing::WaitFor;
using kelo::protocol_testing::RecordingParser;
using kelo::sys::testing::TempFolder;

class OwnRegistry : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("KELO_REGISTRY_DIR", (folder_.path() / "registry").c_str(), 1);
    const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    for (const char* module : {"storage_generic.so", "comm_socket.so", "protocol_http_module.so"}) {
      std::string command = (bin / "kelo_regsvr").string() + " '" + (bin / module).string() + "' >/dev/null";
      ASSERT_EQ(RunCommand(command), 0) << command;
    }
  }

 private:
  TempFolder folder_;
};
const auto* const g_registry = ::testing::AddGlobalTestEnvironment(new OwnRegistry);

// A clock that runs forty times as fast as the machine's while the test
// waits, so that the families' pauses of seconds pass in a blink.
class FastClock final : public kelo::sys::Clock {
 public:
  ULONGLONG MonotonicMilliseconds() override { return ms_.load(); }
  ULONGLONG UtcFileTime() override { return 133000000000000000ull + ms_.load() * 10000; }
  void Advance(ULONGLONG ms) { ms_ += ms; }

 private:
  std::atomic<ULONGLONG> ms_{0xFFFFFFFFull - 30000};  // the 32-bit tick wraps within the run
};

struct Device {
  const CLSID* protocol;
  std::string family = "868x";
  std::vector<std::string> scenario;
  std::string login = "kelo";
  std::string password = "Secret-7";
  std::string last_cycle = "103";
};

class Zared868xDevice : public testing::Test {
 protected:
  void TearDown() override {
    if (transport_) transport_->Stop();
  }

  void Start(const Device& d) {
    std::vector<std::string> arguments = {Log().string(), "--family", d.family};
    if (!d.scenario.empty()) {
      arguments.push_back("--scenario");
      arguments.insert(arguments.end(), d.scenario.begin(), d.scenario.end());
    }
    ASSERT_TRUE(peer_.Start(std::string(KELO_SOURCE_DIR) + "/protocols/zared_rest/tests/zared_rest_device.py",
                            arguments));
    device_ = MakeStorage(d);
    ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComCommunicationSocket, transport_), S_OK);
    parser_ = MakeComObject<RecordingParser>();
    ASSERT_EQ(transport_->SetParser(parser_), S_OK);
    ASSERT_EQ(transport_->Configure(device_.GetDispatch()), S_OK);
    ASSERT_EQ(transport_->Start(), S_OK);
  }

  CKeloStorage MakeStorage(const Device& d) {
    CKeloStorage device = CKeloStorage::CreateTemporary(1);
    device.SetClass(CKeloStoreDevice::GetClassId());
    CKeloStorage information = device.GetOrCreateStorage("0000.Information", "0000.Information");
    information.SetClass(CKeloStoreDeviceInformation::GetClassId());
    information.CreateProperty(8).SetValueULong(1, false, true);
    CKeloStorage connection = device.GetOrCreateStorage("0200.Connection", "0200.Connection");
    connection.SetClass(kelo::devices::kClassConnection);
    connection.CreateProperty(6).SetValueString(kelo::com::GuidToString(*d.protocol).c_str(), false, true);
    CKeloStorage socket = connection.GetOrCreateStorage("Connection-Parameter", "Connection-Parameter");
    socket.SetClass(kelo::devices::kClassSocketParameters);
    socket.CreateProperty(4).SetValueString("127.0.0.1", false, true);
    socket.CreateProperty(5).SetValueString(std::to_string(peer_.Port()).c_str(), false, true);
    socket.CreateProperty(6).SetValueULong(3, false, true);
    CKeloStorage parameters = connection.GetOrCreateStorage("Protocol-Parameter", "Protocol-Parameter");
    parameters.SetClass(kelo::devices::kClassProtocolParameters);
    if (!d.login.empty()) parameters.CreateProperty(8).SetValueString(d.login.c_str(), false, true);
    if (!d.password.empty())
      EXPECT_TRUE(kelo::store::WriteSecretProperty(parameters.CreateProperty(9), d.password.c_str(), false, true));
    if (!d.last_cycle.empty()) parameters.CreateProperty(40).SetValueString(d.last_cycle.c_str(), false, true);
    return device;
  }

  fs::path Log() const { return log_folder_.path() / "requests.log"; }
  std::vector<std::string> Requests() const {
    std::vector<std::string> lines;
    std::ifstream in(Log());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::vector<std::string> Records() {
    std::vector<std::string> out;
    for (const auto& record : parser_->Records()) out.emplace_back(record.begin(), record.end());
    return out;
  }
  // Moves the clock on while the condition does not hold.
  template <class Condition>
  bool RunUntil(Condition condition) {
    return WaitFor([&] {
      clock_.Advance(200);
      return condition();
    });
  }
  bool RunUntilRequested(const std::string& line) {
    return RunUntil([&] {
      for (const std::string& request : Requests())
        if (request.rfind(line, 0) == 0) return true;
      return false;
    });
  }
  // The names of the blocks that reached the parser, in order.
  std::vector<std::string> BlockNames() {
    std::vector<std::string> names;
    std::regex block("\"(KeloData\\w+?)(Headers|Content)\":");
    for (const std::string& record : Records())
      for (std::sregex_iterator it(record.begin(), record.end(), block), end; it != end; ++it)
        names.push_back((*it)[1].str() + (*it)[2].str());
    return names;
  }

  FastClock clock_;
  kelo::sys::ScopedClockOverride frozen_{clock_};
  kelo::crypto::testing::InstallationKeyGuard key_;
  TempFolder log_folder_;
  PeerProcess peer_;
  CKeloStorage device_;
  CComPtr<ICommunication> transport_;
  CComPtr<RecordingParser> parser_;
};

std::vector<std::string> Paths(const std::vector<std::string>& requests) {
  std::vector<std::string> out;
  for (const std::string& r : requests) out.push_back(r.substr(0, r.find(' ', r.find(' ') + 1)));
  return out;
}

TEST_F(Zared868xDevice, EachFamilyFetchesTheNewCyclesWithTheirBlocksInOrder) {
  const std::string cycle = "GET /Devices/ZQ4711/profProcessData/ProcessDataBlock/";
  const std::string graphic = "GET /Devices/ZQ4711/profProcessData/ProcessDataGraphic";
  struct Case {
    Device device;
    std::string page_size;  // empty: the family reads no graphic
  } cases[] = {
      {{&CLSID_ComProtocolHttpZared868x, "868x"}, "100"},
      {{&CLSID_ComProtocolHttpZared85xx32, "85xx32"}, "99"},
      {{&CLSID_ComProtocolHttpZared7111, "7111"}, "10"},
      {{&CLSID_ComProtocolHttpZared863x, "863x"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device.family);
    std::filesystem::remove(Log());
    Start(c.device);
    // 105 is the last cycle the device has; 103 is the bound.
    ASSERT_TRUE(RunUntilRequested(cycle + "105/EventItemTable/" + (c.device.family == "863x" ? "3" : "00000003")))
        << testing::PrintToString(Requests());
    ASSERT_TRUE(RunUntil([&] {
      for (const std::string& r : Records())
        if (r.find("KeloDataEventItemContent\":\n{\"EventIndex\": 3, \"Text\": \"Event 3\"}}") != std::string::npos)
          return true;
      return false;
    }));
    transport_->Stop();

    std::vector<std::string> expected = {"GET /Devices", "POST /Devices/ZQ4711/profSession",
                                         "GET /Devices/ZQ4711/Ident", "GET /Devices/ZQ4711/State",
                                         "GET /Devices/ZQ4711/profProcessData/ProcessDataBlock", cycle + "104"};
    std::vector<std::string> names = {"KeloDataDevices", "KeloDataUserLogin", "KeloDataIdent", "KeloDataState",
                                      "KeloDataSpupros", "KeloDataCycle"};
    if (!c.page_size.empty()) {
      expected.push_back(graphic);
      for (const std::string& first : {std::string("0"), c.page_size})
        expected.push_back(graphic + "/104?idx1=" + first + "&idx2=" + c.page_size);
      names.push_back("KeloDataGraphic");
      names.push_back("KeloDataRecordTable");
      names.push_back("KeloDataRecordTable");
    }
    std::string seven = c.device.family == "863x" ? "7" : "00000007";
    std::string twelve = c.device.family == "863x" ? "12" : "00000012";
    std::vector<std::string> paths = Paths(Requests());
    for (size_t i = 0; i < expected.size(); ++i) {
      ASSERT_LT(i, paths.size());
      EXPECT_EQ(paths[i], expected[i]) << i;
    }
    auto index_of = [&](const std::string& p) { return std::find(paths.begin(), paths.end(), p) - paths.begin(); };
    // Per cycle: its block, its graphic pages, then its event items; 104 before 105.
    EXPECT_LT(index_of(cycle + "104/EventItemTable"), index_of(cycle + "104/EventItemTable/" + seven + "?language=en-GB"));
    EXPECT_LT(index_of(cycle + "104/EventItemTable/" + twelve + "?language=en-GB"), index_of(cycle + "105"));
    EXPECT_EQ(std::count(paths.begin(), paths.end(), cycle + "103"), 0);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), cycle + "104"), 1);
    // The login posts the configured (sealed) credentials.
    EXPECT_EQ(Requests()[1], "POST /Devices/ZQ4711/profSession {\"LoginName\":\"kelo\",\"Password\":\"Secret-7\"}");
    std::vector<std::string> seen = BlockNames();
    size_t at = 0;
    for (const std::string& name : names) {
      while (at < seen.size() && seen[at] != name + "Content") ++at;
      EXPECT_LT(at, seen.size()) << name;
    }
    transport_ = nullptr;
    peer_.Stop();
  }
}

TEST_F(Zared868xDevice, TheCycleBlockCarriesTheAnswerHeadersAndBodyAsTheyCame) {
  Start({&CLSID_ComProtocolHttpZared868x});
  ASSERT_TRUE(RunUntil([&] {
    for (const std::string& r : Records())
      if (r.find("KeloDataCycleContent") != std::string::npos) return true;
    return false;
  }));
  // The blocks may come in one record or in several, as the answer arrived.
  std::string stream;
  for (const std::string& r : Records()) stream += r;
  std::string body = "{\"State\": 0, \"EventItemCount\": 2, \"GraphicData\": true, \"Cycle\": 104}";
  std::regex shape(
      "\n\\{\n\"KeloDataCycleHeaders\":\n\\{\n\"CONTENT-LENGTH\":\"" + std::to_string(body.size()) + "\",\n\"CONTENT-TYPE\":\"application/json\",\n"
      "\"DATE\":\"[^\"]+\",\n\"RESULT\":\"200\",\n\"SERVER\":\"[^\"]+\"\n\\}\n\\}\n"
      "\\{\n\"KeloDataCycleContent\":\n" +
      std::regex_replace(body, std::regex("[{}]"), "\\$&") + "\\}\n");
  EXPECT_TRUE(std::regex_search(stream, shape)) << stream;
}

TEST_F(Zared868xDevice, AnswersThatAreNoCompleteRecordLeaveNothingMarkedAndNoStepRepeatingForEver) {
  struct Case {
    const char* name;
    std::vector<std::string> scenario;
    std::string then;  // requested once the protocol has gone past the fault
  } cases[] = {
      {"a graphic list without the cycle", {"no-graphic-href"},
       "GET /Devices/ZQ4711/profProcessData/ProcessDataBlock/104/EventItemTable"},
      {"record pages of no length", {"empty-pages"},
       "GET /Devices/ZQ4711/profProcessData/ProcessDataBlock/104/EventItemTable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(Log());
    Device d{&CLSID_ComProtocolHttpZared868x};
    d.scenario = c.scenario;
    Start(d);
    ASSERT_TRUE(RunUntilRequested(c.then)) << testing::PrintToString(Requests());
    std::vector<std::string> paths = Paths(Requests());
    EXPECT_LE(std::count(paths.begin(), paths.end(), "GET /Devices/ZQ4711/profProcessData/ProcessDataGraphic"), 1);
    EXPECT_LE(std::count_if(paths.begin(), paths.end(),
                            [](const std::string& p) { return p.find("ProcessDataGraphic/104?") != std::string::npos; }),
              3);
    transport_->Stop();
    transport_ = nullptr;
    peer_.Stop();
  }
}

TEST_F(Zared868xDevice, ACycleAnswered500IsFetchedAgainAfterTheNextList) {
  Device d{&CLSID_ComProtocolHttpZared868x};
  d.scenario = {"cycle-error"};
  Start(d);
  const std::string cycle = "GET /Devices/ZQ4711/profProcessData/ProcessDataBlock/";
  ASSERT_TRUE(RunUntilRequested(cycle + "104/EventItemTable"));
  std::vector<std::string> paths = Paths(Requests());
  auto first_104 = std::find(paths.begin(), paths.end(), cycle + "104");
  auto first_105 = std::find(paths.begin(), paths.end(), cycle + "105");
  EXPECT_LT(first_104, first_105);  // answered 500
  EXPECT_EQ(std::count(paths.begin(), paths.end(), cycle + "104"), 2);
  EXPECT_EQ(std::count(paths.begin(), paths.end(), cycle + "105"), 1);
}

TEST_F(Zared868xDevice, WithoutCredentialsTheProtocolSaysSoAndNeverLogsIn) {
  Device d{&CLSID_ComProtocolHttpZared868x};
  d.login = "";
  d.password = "";
  Start(d);
  ASSERT_TRUE(RunUntil([&] { return Requests().size() >= 3; }));
  for (const std::string& request : Paths(Requests())) EXPECT_EQ(request, "GET /Devices");
  std::vector<std::string> records = Records();
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0].rfind("{\n\"KeloDataCredentialsMissingContent\":\n{\"LoginName\":true,\"Password\":true}\n}\n", 0),
            0u)
      << records[0];
  for (size_t i = 1; i < records.size(); ++i) EXPECT_EQ(records[i].find("CredentialsMissing"), std::string::npos);
}

TEST_F(Zared868xDevice, AHostileDeviceIdIsRefused) {
  Device d{&CLSID_ComProtocolHttpZared868x};
  d.scenario = {"hostile-device"};
  Start(d);
  ASSERT_TRUE(RunUntil([&] { return Requests().size() >= 3; }));
  for (const std::string& request : Paths(Requests())) EXPECT_EQ(request, "GET /Devices");
}

TEST_F(Zared868xDevice, AFreshDeviceGetsItsPasswordSetOnceThenTheLoginFollows) {
  for (const char* family : {"868x", "7111"}) {
    SCOPED_TRACE(family);
    std::filesystem::remove(Log());
    Device d{std::string(family) == "868x" ? &CLSID_ComProtocolHttpZared868x : &CLSID_ComProtocolHttpZared7111, family};
    d.scenario = {"fresh"};
    Start(d);
    ASSERT_TRUE(RunUntilRequested("GET /Devices/ZQ4711/Ident")) << testing::PrintToString(Requests());
    std::vector<std::string> requests = Requests();
    int changes = 0;
    for (const std::string& r : requests)
      if (r.find("PasswordNew") != std::string::npos) {
        ++changes;
        EXPECT_EQ(r, "POST /Devices/ZQ4711/profSession "
                     "{\"LoginName\":\"kelo\",\"Password\":\"\",\"PasswordNew\":\"Secret-7\"}");
      }
    EXPECT_EQ(changes, 1);
    transport_->Stop();
    transport_ = nullptr;
    peer_.Stop();
  }
}

}  // namespace
