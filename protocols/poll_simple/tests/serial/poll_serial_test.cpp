// A device poll end to end: the serial transport creates it from the
// device's connection, runs it on a pseudo-terminal pair made by socat, and
// a python3-serial script with python3-crcmod plays the device.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "com/class_factory.h"
#include "com/com_object.h"
#include "com/guid_text.h"
#include "corelib/kelo_property.h"
#include "corelib/kelo_storage.h"
#include "oleaut/variant.h"
#include "protocols/ng/crc16.h"
#include "protocols/poll_simple/protocol_poll.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "transports/framework/com_communication.h"
#include "transports/serial/com_communication_serial.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class RecordingParser : public ComObject<IParser> {
 public:
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  HRESULT DescribeDevice(IDispatch*) override { return S_OK; }
  HRESULT WriteParserInfo(IDispatch*) override { return S_OK; }
  HRESULT PutData(VARIANT, VARIANT data, IUnknown*) override {
    std::string bytes;
    std::lock_guard<std::mutex> g(m_lock);
    if (VariantToBytes(data, &bytes)) m_received += bytes;
    return S_OK;
  }
  HRESULT Reset() override { return S_OK; }
  HRESULT put_Options(LONG) override { return S_OK; }
  HRESULT get_Options(LONG*) override { return S_OK; }
  HRESULT Request(IUnknown*, VARIANT, VARIANT, VARIANT*) override { return S_OK; }
  std::string Received() {
    std::lock_guard<std::mutex> g(m_lock);
    return m_received;
  }

 private:
  std::mutex m_lock;
  std::string m_received;
};

class PollOverSerial : public testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("kelo_poll_serial_" + std::to_string(getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    m_socat = fork();
    if (m_socat == 0) {
      std::string a = "pty,raw,echo=0,link=" + (m_dir / "dev").string();
      std::string b = "pty,raw,echo=0,link=" + (m_dir / "host").string();
      execl("/usr/bin/socat", "socat", a.c_str(), b.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    for (int i = 0; i < 200 && !(fs::exists(m_dir / "dev") && fs::exists(m_dir / "host")); ++i)
      std::this_thread::sleep_for(10ms);
    m_parser = MakeComObject<RecordingParser>();
  }
  void TearDown() override {
    // A test that stopped early leaves its device running.
    if (m_device > 0) {
      kill(m_device, SIGKILL);
      waitpid(m_device, nullptr, 0);
    }
    if (m_socat > 0) {
      kill(m_socat, SIGTERM);
      waitpid(m_socat, nullptr, 0);
    }
    fs::remove_all(m_dir);
  }

  // The device, started before the transport so that it reads the first
  // request; it exits with 0 once its whole part went as scripted.
  pid_t StartDevice(const std::string& body) {
    std::string script = "import serial, sys, crcmod.predefined\ns = serial.Serial('" + (m_dir / "dev").string() +
                         "', 9600, timeout=5)\n" + body;
    std::ofstream(m_dir / "device.py") << script;
    pid_t pid = fork();
    if (pid == 0) {
      execl("/usr/bin/python3", "python3", (m_dir / "device.py").c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    m_device = pid;
    return pid;
  }

  CKeloStorage MakeDevice(const CLSID& protocol) {
    CKeloStorage device = CKeloStorage::CreateTemporary(1);
    device.SetClass(CKeloStoreDevice::GetClassId());
    CKeloStorage information = device.GetOrCreateStorage("0000.Information", "0000.Information");
    information.SetClass(CKeloStoreDeviceInformation::GetClassId());
    information.CreateProperty(8).SetValueULong(1, false, true);
    CKeloStorage connection = device.GetOrCreateStorage("0200.Connection", "0200.Connection");
    connection.SetClass("{30AD2539-6998-4344-A544-3F5748E35875}");
    connection.CreateProperty(6).SetValueString(kelo::com::GuidToString(protocol).c_str(), false, true);
    CKeloStorage serial = connection.GetOrCreateStorage("Connection-Parameter", "Connection-Parameter");
    serial.SetClass("{C53DAAF7-ED20-4995-9A7F-C033E733D387}");
    serial.CreateProperty(4).SetValueString((m_dir / "host").c_str(), false, true);
    serial.CreateProperty(5).SetValueULong(9600, false, true);
    return device;
  }

  template <class F>
  static bool WaitFor(F&& f, std::chrono::milliseconds limit = 8000ms) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      if (f()) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

  fs::path m_dir;
  pid_t m_socat = 0;
  pid_t m_device = 0;  // until reaped
  CComPtr<RecordingParser> m_parser;
};

std::string Record(const std::string& payload) {
  std::string head = {'\xED', '\xFE', static_cast<char>(payload.size() + 6), static_cast<char>((payload.size() + 6) >> 8),
                      '\x01', '\x00'};
  return head + payload;
}

// Blocks at 0 and 12, a block with a bad check sum that sends the reader
// back to 0, and a last block there: only the good blocks reach the parser.
TEST_F(PollOverSerial, LaboklavReadsBlocksAndStartsOverAfterABadOne) {
  pid_t device = StartDevice(
      "f = crcmod.predefined.mkPredefinedCrcFun('modbus')\n"
      "def crc(b): c = f(bytes(b)); return bytes(b) + bytes([c & 255, c >> 8])\n"
      "def request(pos): return crc(bytes([0, 0x1F]) + pos.to_bytes(6, 'big') + bytes([0, 1]))\n"
      "def block(pos, data): return crc(bytes([0, 0x1F]) + pos.to_bytes(6, 'big') + bytes(4) + len(data).to_bytes(2, 'big') + data)\n"
      "for pos, answer in [(0, block(0, b'ABCDEFGHIJKL')), (12, block(12, b'MNOPQR')[:-1] + b'\\x00'),\n"
      "                    (0, block(0, b'abcdef'))]:\n"
      "    r = s.read(12)\n"
      "    if r != request(pos): sys.exit('request %s, not %s' % (r.hex(), request(pos).hex()))\n"
      "    s.write(answer); s.flush()\n"
      "sys.exit(0)\n");
  CKeloStorage storage = MakeDevice(CLSID_ComProtocolPollShpLaboklav);
  CComPtr<ICommunication> transport;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComCommunicationSerial, transport), S_OK);
  ASSERT_EQ(transport->SetParser(m_parser), S_OK);
  ASSERT_EQ(transport->Configure(storage.GetDispatch()), S_OK);
  ASSERT_EQ(transport->Start(), S_OK);
  auto crc = [](std::string b) {
    CCrc16ModBus c;
    c.UpdateBlock(b.data(), static_cast<ULONG>(b.size()), true);
    return b + static_cast<char>(c.GetValue() & 0xFF) + static_cast<char>(c.GetValue() >> 8);
  };
  std::string zero(6, '\0'), four(4, '\0');
  std::string first = crc(std::string("\x00\x1F", 2) + zero + four + std::string("\x00\x0C", 2) + "ABCDEFGHIJKL");
  std::string last = crc(std::string("\x00\x1F", 2) + zero + four + std::string("\x00\x06", 2) + "abcdef");
  int status = -1;
  bool ended = WaitFor([&] { return waitpid(device, &status, WNOHANG) == device; });
  if (ended) m_device = 0;
  ASSERT_TRUE(ended);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the device saw another request";
  EXPECT_TRUE(WaitFor([&] { return m_parser->Received() == Record(first) + Record(last); }));
  EXPECT_EQ(m_parser->Received(), Record(first) + Record(last));
  EXPECT_EQ(transport->Stop(), S_OK);
}

}  // namespace
