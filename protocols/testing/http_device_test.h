// The fixture of the web-interface families' device tests: a simulated
// device (a Python script on loopback, beside the test that names it) and
// the socket transport, created through the registry as a device creates
// it, driving the protocol class under a clock that the test moves; what
// the parser received and the requests the device saw.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "platform/contracts/transport_interfaces.h"
#include "platform/corelib/storage_client/kelo_storage.h"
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

namespace kelo::http::testing {

namespace fs = std::filesystem;
using kelo::protocol_testing::RecordingParser;
using kelo::sys::testing::TempFolder;

// The build's socket transport, storage and protocol modules in a registry
// of the tests' own, made once a test program, on first use (tests that
// drive a state call by call need none).
class OwnRegistry {
 public:
  OwnRegistry() {
    setenv("KELO_REGISTRY_DIR", (folder_.path() / "registry").c_str(), 1);
    const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    for (const char* module : {"storage_generic.so", "comm_socket.so", "protocol_http_module.so"}) {
      std::string command = (bin / "kelo_regsvr").string() + " '" + (bin / module).string() + "' >/dev/null";
      if (RunCommand(command) != 0) ADD_FAILURE() << command;
    }
  }

 private:
  TempFolder folder_;
};

inline void UseOwnRegistry() { static OwnRegistry registry; }

// A clock that runs forty times as fast as the machine's while the test
// waits, so that the families' pauses of seconds pass in a blink; the
// 32-bit tick count wraps within the first half minute.
class FastClock final : public kelo::sys::Clock {
 public:
  ULONGLONG MonotonicMilliseconds() override { return ms_.load(); }
  ULONGLONG UtcFileTime() override { return 133000000000000000ull + ms_.load() * 10000; }
  void Advance(ULONGLONG ms) { ms_ += ms; }

 private:
  std::atomic<ULONGLONG> ms_{0xFFFFFFFFull - 30000};
};

// Protocol parameters: texts by property id; those of kSecrets are sealed.
using Parameters = std::map<ULONG, std::string>;

class DeviceTest : public ::testing::Test {
 protected:
  // The folder of the simulators, relative to the source tree.
  explicit DeviceTest(std::string script_folder) : script_folder_(std::move(script_folder)) {}

  void SetUp() override { UseOwnRegistry(); }
  void TearDown() override { Stop(); }

  // The simulator (its log file first among its arguments) and the
  // transport with the protocol class.
  void Start(const std::string& script, std::vector<std::string> arguments, const CLSID& protocol,
             const Parameters& parameters) {
    arguments.insert(arguments.begin(), Log().string());
    ASSERT_TRUE(peer_.Start(std::string(KELO_SOURCE_DIR) + "/" + script_folder_ + "/" + script, arguments));
    device_ = MakeStorage(protocol, parameters);
    ASSERT_EQ(kelo::com::CreateInstance(kelo::transports::CLSID_ComCommunicationSocket, transport_), S_OK);
    parser_ = MakeComObject<RecordingParser>();
    ASSERT_EQ(transport_->SetParser(parser_), S_OK);
    ASSERT_EQ(transport_->Configure(device_.GetDispatch()), S_OK);
    ASSERT_EQ(transport_->Start(), S_OK);
  }
  // Ends the transport and the simulator, and forgets what they did.
  void Stop() {
    if (transport_) transport_->Stop();
    transport_ = nullptr;
    peer_.Stop();
    std::filesystem::remove(Log());
  }

  kelo::corelib::CKeloStorage MakeStorage(const CLSID& protocol, const Parameters& values) {
    kelo::corelib::CKeloStorage device = kelo::corelib::CKeloStorage::CreateTemporary(1);
    device.SetClass(kelo::store::CKeloStoreDevice::GetClassId());
    kelo::corelib::CKeloStorage information = device.GetOrCreateStorage("0000.Information", "0000.Information");
    information.SetClass(kelo::store::CKeloStoreDeviceInformation::GetClassId());
    information.CreateProperty(8).SetValueULong(1, false, true);
    kelo::corelib::CKeloStorage connection = device.GetOrCreateStorage("0200.Connection", "0200.Connection");
    connection.SetClass(kelo::devices::kClassConnection);
    connection.CreateProperty(6).SetValueString(kelo::com::GuidToString(protocol).c_str(), false, true);
    kelo::corelib::CKeloStorage socket = connection.GetOrCreateStorage("Connection-Parameter", "Connection-Parameter");
    socket.SetClass(kelo::devices::kClassSocketParameters);
    socket.CreateProperty(4).SetValueString("127.0.0.1", false, true);
    socket.CreateProperty(5).SetValueString(std::to_string(peer_.Port()).c_str(), false, true);
    socket.CreateProperty(6).SetValueULong(3, false, true);
    kelo::corelib::CKeloStorage parameters = connection.GetOrCreateStorage("Protocol-Parameter", "Protocol-Parameter");
    parameters.SetClass(kelo::devices::kClassProtocolParameters);
    for (const auto& [id, text] : values) {
      bool secret = id == 9 || id == 20 || id == 21 || id == 30;
      if (secret)
        EXPECT_TRUE(kelo::store::WriteSecretProperty(parameters.CreateProperty(id), text.c_str(), false, true));
      else
        parameters.CreateProperty(id).SetValueString(text.c_str(), false, true);
    }
    return device;
  }

  fs::path Log() const { return log_folder_.path() / "requests.log"; }
  // "METHOD PATH?QUERY BODY", one a request.
  std::vector<std::string> Requests() const {
    std::vector<std::string> lines;
    std::ifstream in(Log());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // "METHOD PATH?QUERY", one a request.
  std::vector<std::string> Paths() const {
    std::vector<std::string> out;
    for (const std::string& r : Requests()) out.push_back(r.substr(0, r.find(' ', r.find(' ') + 1)));
    return out;
  }
  std::vector<std::string> Records() {
    std::vector<std::string> out;
    for (const auto& record : parser_->Records()) out.emplace_back(record.begin(), record.end());
    return out;
  }
  // Everything the parser received, in order.
  std::string Stream() {
    std::string all;
    for (const std::string& r : Records()) all += r;
    return all;
  }
  // Moves the clock on while the condition does not hold; the bound is the
  // machine's time, generous for runs that pass minutes of the clock.
  template <class Condition>
  bool RunUntil(Condition condition) {
    return WaitFor(
        [&] {
          clock_.Advance(200);
          return condition();
        },
        std::chrono::seconds(120));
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
    std::string all = Stream();
    for (std::sregex_iterator it(all.begin(), all.end(), block), end; it != end; ++it)
      names.push_back((*it)[1].str() + (*it)[2].str());
    return names;
  }

  std::string script_folder_;
  FastClock clock_;
  kelo::sys::ScopedClockOverride frozen_{clock_};
  kelo::crypto::testing::InstallationKeyGuard key_;
  TempFolder log_folder_;
  PeerProcess peer_;
  kelo::corelib::CKeloStorage device_;
  CComPtr<kelo::transports::ICommunication> transport_;
  CComPtr<RecordingParser> parser_;
};

}  // namespace kelo::http::testing
