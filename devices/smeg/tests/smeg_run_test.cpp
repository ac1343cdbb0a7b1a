// A Smeg steriliser run by the devices engine as the system runs it
// (engine, module, transport and Smeg steriliser parser from the
// registry), once on each link the model offers: a printout sent over a
// serial line (a pseudo-terminal pair made by socat) or by a serial device
// server on loopback (a python3 peer) becomes a record file whose fields
// are what the printout says.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/transport_interfaces.h"
#include "devices/module_shell/testing/engine_run_fixture.h"
#include "devices/smeg/smeg_models.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/sys/testing/wait_for.h"
#include "protocols/http/testing/peer_process.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "store/kelo_store_device.h"

using kelo::store::CKeloStoreDevice;

using kelo::devices::smeg::CComDeviceSmegGeneric;

namespace {

using kelo::storage::sofNoCreate;
using kelo::transports::kLinkAvailable;
using kelo::corelib::CKeloStorage;

namespace fs = std::filesystem;
namespace format = kelo::record_format;
using format::Section;
using format::SectionClass;
using kelo::sys::testing::WaitFor;

constexpr const char* kSteriliser = "{20610B0E-5D1E-4B89-B96F-28D3C95A4CE2}";
// The connection parameters as the device storage holds them: the serial
// line's port, and the socket's host, port and mode (2: a client holding
// its connection, as to a serial device server).
constexpr ULONG kSerialPort = 4;
constexpr ULONG kSocketHost = 4;
constexpr ULONG kSocketPort = 5;
constexpr ULONG kSocketMode = 6;
constexpr ULONG kSocketClientHeld = 2;
const std::string kPrintout = KELO_SOURCE_DIR "/parsers/smeg_smg/tests/fixtures/smeg_smg_cycle.txt";

// A pseudo-terminal pair joined by socat: "dev", the device's end, and
// "host", the one the transport opens. Ended with the test.
class PtyPair {
 public:
  explicit PtyPair(const fs::path& folder) : device_(folder / "dev"), host_(folder / "host") {
    socat_ = fork();
    if (socat_ == 0) {
      std::string a = "pty,raw,echo=0,link=" + device_.string();
      std::string b = "pty,raw,echo=0,link=" + host_.string();
      execl("/usr/bin/socat", "socat", a.c_str(), b.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    WaitFor([&] { return fs::exists(device_) && fs::exists(host_); });
  }
  ~PtyPair() {
    if (device_fd_ >= 0) close(device_fd_);
    if (socat_ > 0) {
      kill(socat_, SIGTERM);
      waitpid(socat_, nullptr, 0);
    }
  }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  bool Ready() const { return socat_ > 0 && fs::exists(device_) && fs::exists(host_); }
  const fs::path& Host() const { return host_; }

  // Writes `bytes` at the device's end, which stays open until the pair
  // ends so that nothing written is dropped with a closing end.
  bool WriteAtDevice(const std::string& bytes) {
    if (device_fd_ < 0) device_fd_ = open(device_.c_str(), O_RDWR | O_NOCTTY);
    if (device_fd_ < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = write(device_fd_, bytes.data() + done, bytes.size() - done);
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }

 private:
  fs::path device_;
  fs::path host_;
  pid_t socat_ = -1;
  int device_fd_ = -1;
};

class SmegRun : public kelo::devices::shell::testing::EngineRunFixture<CComDeviceSmegGeneric> {
 protected:
  // The link state the device's transport and parser keep in its storage.
  static ULONG LinkState(const CKeloStorage& device) {
    return device.GetStorage(SectionClass(Section::Information))
        .GetProperty(format::information::kLinkState.id, sofNoCreate)
        .GetValueULong();
  }

  // Connects the devices, lets `send` hand the printout over once the link
  // is up, and reads the record filed back after the devices are gone.
  void RunAndExpectTheRecord(const CKeloStorage& device, const fs::path& folder, const std::function<bool()>& send) {
    const std::string record_path = (folder / "record.vsf").string();
    FileRecordsAt(record_path);
    ASSERT_EQ(Call(u"CreateDevices"), S_OK);
    ASSERT_EQ(Call(u"ConnectDevices"), S_OK);
    EXPECT_TRUE(WaitFor([&] { return LinkState(device) >= kLinkAvailable; }));
    EXPECT_TRUE(send());
    // The cycle is recorded until two seconds after its result line; only
    // then is the record whole.
    EXPECT_TRUE(WaitFor([&] { return LinkState(device) == kelo::parsers::kLinkRecording; }));
    EXPECT_TRUE(WaitFor([&] { return Filed() && LinkState(device) != kelo::parsers::kLinkRecording; }));
    EXPECT_EQ(Call(u"DisconnectDevices"), S_OK);
    EXPECT_EQ(Call(u"DestroyDevices"), S_OK);
    ASSERT_TRUE(Filed());
    CloseRecord();
    ExpectTheRecordOfThePrintout(record_path);
  }

  static void ExpectTheRecordOfThePrintout(const std::string& record_path) {
    const CKeloStorage stored = FiledDevice(record_path);
    ASSERT_TRUE(stored.IsValid());
    EXPECT_EQ(stored.GetProperty(kelo::devices::kPropDeviceModelType, sofNoCreate).Build(), kSteriliser);
    const CKeloStorage information = stored.GetStorage(SectionClass(Section::Information));
    EXPECT_EQ(std::string(format::Read(information, format::information::kDeviceId).GetString()), "123");
    EXPECT_EQ(format::Read(information, format::information::kCycleCounter), 42u);
    const CKeloStorage data = stored.GetStorage(SectionClass(Section::ProcessData));
    EXPECT_EQ(std::string(format::Read(data, format::process_data::kProgramName).GetString()), "134\xB0" "C");
    EXPECT_EQ(std::string(format::Read(data, format::process_data::kResult).GetString()), "Vacuum Test: passed");
    EXPECT_EQ(format::Read(data, format::process_data::kStage), format::process_data::kStageCompleted);
    EXPECT_EQ(static_cast<DATE>(format::Read(data, format::process_data::kStart)),
              static_cast<DATE>(COleDateTime(2011, 5, 23, 9, 41, 0)));
    EXPECT_EQ(static_cast<DATE>(format::Read(data, format::process_data::kEnd)),
              static_cast<DATE>(COleDateTime(2011, 5, 23, 10, 20, 30)));
    EXPECT_FALSE(stored.GetStorage(kelo::devices::kClassConnection).IsValid());
  }
};

TEST_F(SmegRun, APrintoutOverASerialLineBecomesARecordFile) {
  kelo::parsers::testing::CTestFolder folder("kelo-smeg-serial-run");
  PtyPair line(folder.Path());
  ASSERT_TRUE(line.Ready());
  const std::string printout = kelo::parsers::testing::ReadFixture(kPrintout);
  ASSERT_FALSE(printout.empty());
  CKeloStorage device = Construct(kSteriliser, kelo::devices::kClsidSerial);
  CKeloStoreDevice(device).SetFolderGuid("key-smeg-serial", false);
  Parameters(device, kelo::devices::kClassSerialParameters)
      .CreateProperty(kSerialPort)
      .SetValueString(line.Host().c_str(), false, true);
  RunAndExpectTheRecord(device, folder.Path(), [&] { return line.WriteAtDevice(printout); });
}

TEST_F(SmegRun, APrintoutFromASerialDeviceServerBecomesARecordFile) {
  kelo::parsers::testing::CTestFolder folder("kelo-smeg-socket-run");
  kelo::http::testing::PeerProcess peer;
  ASSERT_TRUE(peer.Start(KELO_SOURCE_DIR "/devices/smeg/tests/printout_peer.py", {kPrintout}));
  CKeloStorage device = Construct(kSteriliser, kelo::devices::kClsidSocket);
  CKeloStoreDevice(device).SetFolderGuid("key-smeg-socket", false);
  CKeloStorage server = Parameters(device, kelo::devices::kClassSocketParameters);
  server.CreateProperty(kSocketHost).SetValueString("127.0.0.1", false, true);
  server.CreateProperty(kSocketPort).SetValueString(std::to_string(peer.Port()).c_str(), false, true);
  server.CreateProperty(kSocketMode).SetValueULong(kSocketClientHeld, false, true);
  // The peer sends as soon as the transport connects.
  RunAndExpectTheRecord(device, folder.Path(), [] { return true; });
}

}  // namespace
