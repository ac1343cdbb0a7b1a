// What the runs of Zared washers on the network in the devices engine
// share: the engine fixture with the protocol's pauses passing forty times
// as fast, the socket and protocol parameter ids, the peer's request log,
// and the parts of a record dump the parser wrote.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "devices/module_shell/testing/engine_run_fixture.h"
#include "devices/zared/com_device_zared_generic.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/sys/testing/wait_for.h"
#include "store/kelo_store_device.h"
#include "protocols/testing/http_device_test.h"
#include "record_format/device_information.h"
#include "record_format/section_table.h"

namespace kelo::devices::zared::testing {

namespace fs = std::filesystem;
using kelo::record_format::Section;

// The protocol's pauses of seconds pass forty times as fast; the clock
// outlives the engine, which the fixture shuts down.
class ZaredNetworkRun : public kelo::devices::shell::testing::EngineRunFixture<CComDeviceZaredGeneric> {
 protected:
  // A device of the model whose socket peer is the one at `port` on
  // loopback, its records filed at `record_path`; its protocol
  // parameters are `protocol`.
  kelo::corelib::CKeloStorage AddDevice(const char* model, int port, const char* folder_key, const std::string& record_path,
                         kelo::corelib::CKeloStorage& protocol);
  // Creates and connects the devices, moves the clock on until `done`
  // (two minutes at the most), then ends them; whether `done` came.
  bool RunDevices(const std::function<bool()>& done);
  // The device storage of the record filed at the path; invalid without
  // one.
  kelo::corelib::CKeloStorage FiledRecord(const std::string& record_path);

  kelo::http::testing::FastClock clock_;
  kelo::sys::ScopedClockOverride fast_{clock_};
};

// The socket's peer, port and mode (3: a client connecting per request),
// and the protocol's login name, password and mode.
constexpr ULONG kSocketHost = 4;
constexpr ULONG kSocketPort = 5;
constexpr ULONG kSocketMode = 6;
constexpr ULONG kLoginName = 8;
constexpr ULONG kPasswordText = 5;
constexpr ULONG kProtocolMode = 7;
constexpr ULONG kLastCycle = 40;

inline kelo::corelib::CKeloStorage ZaredNetworkRun::AddDevice(const char* model, int port, const char* folder_key,
                                               const std::string& record_path, kelo::corelib::CKeloStorage& protocol) {
  kelo::corelib::CKeloStorage device = Construct(model, kelo::devices::kClsidSocket);
  kelo::corelib::CKeloStorage connection = device.GetStorage(kelo::devices::kClassConnection);
  kelo::corelib::CKeloStorage socket = connection.GetStorage(kelo::devices::kClassSocketParameters);
  socket.CreateProperty(kSocketHost).SetValueString("127.0.0.1", false, true);
  socket.CreateProperty(kSocketPort).SetValueString(std::to_string(port).c_str(), false, true);
  socket.CreateProperty(kSocketMode).SetValueULong(3, false, true);
  protocol = connection.GetStorage(kelo::devices::kClassProtocolParameters);
  kelo::store::CKeloStoreDevice(device).SetFolderGuid(folder_key, false);
  FileRecordsAt(record_path);
  return device;
}

inline bool ZaredNetworkRun::RunDevices(const std::function<bool()>& done) {
  EXPECT_EQ(Call(u"CreateDevices"), S_OK);
  EXPECT_EQ(Call(u"ConnectDevices"), S_OK);
  const bool came = kelo::sys::testing::WaitFor(
      [&] {
        clock_.Advance(200);
        return done();
      },
      std::chrono::seconds(120));
  EXPECT_EQ(Call(u"DisconnectDevices"), S_OK);
  EXPECT_EQ(Call(u"DestroyDevices"), S_OK);
  return came;
}

inline kelo::corelib::CKeloStorage ZaredNetworkRun::FiledRecord(const std::string& record_path) {
  if (!Filed()) return {};
  CloseRecord();
  return FiledDevice(record_path);
}

inline bool Requested(const fs::path& log, const std::string& part) {
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

inline std::string TextOf(const kelo::corelib::CKeloStorage& section, ULONG id) {
  return std::string(section.GetProperty(id, kelo::storage::sofNoCreate).Build().GetString());
}

inline ULONG LinkState(const kelo::corelib::CKeloStorage& device) {
  return device.GetStorage(kelo::record_format::SectionClass(Section::Information))
      .GetProperty(kelo::record_format::information::kLinkState.id, kelo::storage::sofNoCreate)
      .GetValueULong();
}

// The dump's subtree that starts at the line naming `head`, down to the
// next line indented as far or less, with the head's margin taken off
// every line; empty when there is none.
inline std::string Subtree(const std::string& dump, const std::string& head) {
  const size_t start = dump.find(head);
  if (start == std::string::npos) return {};
  const size_t indent = start - (dump.rfind('\n', start) + 1);
  const std::string deeper(indent + 1, ' ');
  std::string tree = dump.substr(start, dump.find('\n', start) + 1 - start);
  for (size_t next = start + tree.size(); next < dump.size() && dump.compare(next, deeper.size(), deeper) == 0;) {
    const size_t end = dump.find('\n', next);
    const size_t stop = end == std::string::npos ? dump.size() : end + 1;
    tree += dump.substr(next + indent, stop - next - indent);
    next = stop;
  }
  return tree;
}

}  // namespace kelo::devices::zared::testing
