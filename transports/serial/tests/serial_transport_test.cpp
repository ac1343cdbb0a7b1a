// The serial transport end to end over a pseudo-terminal pair made by
// socat, with a python3-serial script as the device.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>

#include "platform/contracts/transport_interfaces.h"
#include "platform/com/class_factory.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/guid_text.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"
#include "platform/contracts/protocol_interfaces.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "transports/framework/com_communication.h"
#include "transports/framework/testing/folder_sink.h"
#include "transports/serial/com_communication_serial.h"
#include "platform/sys/testing/wait_for.h"

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceInformation;

namespace kelo::serial {

using kelo::parsers::IParser;
using kelo::protocols::CLSID_ComProtocolPrinter;
using kelo::transports::CLSID_ComCommunicationSerial;
using kelo::transports::DIID__ICommunicationEvents;
using kelo::transports::ICommunication;
using kelo::transports::kLinkAvailable;
using kelo::transports::kLinkNotAvailable;
using kelo::transports::kLinkStopped;
using kelo::corelib::CKeloStorage;

namespace {

using namespace std::chrono_literals;
using kelo::transport_testing::FolderSink;
using kelo::transports::VariantToBytes;
namespace fs = std::filesystem;

// Stands in for the parser and records what the transport hands over. The transport calls it while
// the test body polls Received, so the byte string is guarded by lock_.
class RecordingParser : public ComObject<IParser> {
 public:
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  HRESULT DescribeDevice(IDispatch*) override { return S_OK; }
  HRESULT WriteParserInfo(IDispatch*) override { return S_OK; }
  HRESULT PutData(VARIANT time, VARIANT data, IUnknown*) override {
    std::string bytes;
    std::lock_guard<std::mutex> g(lock_);
    // Data that VariantToBytes cannot turn into bytes count as a tick. Bytes are appended, so a
    // test compares everything received since its start and not the last block.
    if (VariantToBytes(data, &bytes)) {
      received += bytes;
      // Stays false after the first block whose time is not VT_DECIMAL, so one check at the end
      // covers every block that came before it.
      stampsOk = stampsOk && time.vt == VT_DECIMAL;
    } else {
      ++ticks;
    }
    return S_OK;
  }
  HRESULT Reset() override { return S_OK; }
  HRESULT put_Options(LONG) override { return S_OK; }
  HRESULT get_Options(LONG*) override { return S_OK; }
  HRESULT Request(IUnknown*, VARIANT, VARIANT, VARIANT*) override {
    std::lock_guard<std::mutex> g(lock_);
    ++requests;
    return S_OK;
  }
  // Returns a copy made under the lock; a reference would let the caller read the string while
  // PutData appends to it.
  std::string Received() {
    std::lock_guard<std::mutex> g(lock_);
    return received;
  }
  std::mutex lock_;
  std::string received;
  int ticks = 0, requests = 0;
  bool stampsOk = true;
};

class SerialTransport : public testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test programs that run at the same time apart. A folder
    // left by an earlier process with the same id is removed first.
    m_dir = fs::temp_directory_path() / ("kelo_serial_" + std::to_string(getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir / "trace");
    StartLink();
    m_parser = MakeComObject<RecordingParser>();
  }
  void TearDown() override {
    // socat ends before the folder is removed, because its two links lie in that folder.
    StopLink();
    fs::remove_all(m_dir);
  }

  void StartLink() {
    m_socat = fork();
    if (m_socat == 0) {
      // Raw mode without echo passes the bytes unchanged: the terminal neither translates the
      // "\r\n" of a printout nor sends it back to the writer.
      std::string a = "pty,raw,echo=0,link=" + (m_dir / "dev").string();
      std::string b = "pty,raw,echo=0,link=" + (m_dir / "host").string();
      execl("/usr/bin/socat", "socat", a.c_str(), b.c_str(), static_cast<char*>(nullptr));
      // Reached only when execl fails. _exit leaves the child without running the exit handlers or
      // flushing the buffers it copied from the test program.
      _exit(127);
    }
    // The links appear some time after the fork. Opening the port earlier would fail, so both ends
    // are awaited here.
    kelo::sys::testing::WaitFor([&] { return fs::exists(m_dir / "dev") && fs::exists(m_dir / "host"); });
  }
  void StopLink() {
    // kill takes 0 and negative numbers for groups of processes. The check keeps "no socat" (0)
    // and a failed fork (-1) from sending the signal to the test program itself or to others.
    if (m_socat > 0) {
      kill(m_socat, SIGTERM);
      waitpid(m_socat, nullptr, 0);
      // With the id back at 0 a second call signals nothing, so TearDown may follow a test that
      // has already stopped the link.
      m_socat = 0;
    }
    // Links left behind would satisfy the wait in the next StartLink before the new socat has made
    // its own.
    fs::remove(m_dir / "dev");
    fs::remove(m_dir / "host");
  }
  // The device: a python3-serial script on the other end.
  // Runs a device script on the far end of the line; it marks the port as
  // held (the file "held") once it has opened it, since opening drops what
  // the line carried before.
  int RunDevice(const std::string& body) {
    std::string script = "import serial,sys\ns=serial.Serial('" + (m_dir / "dev").string() + "',9600,timeout=30)\n" +
                         "open('" + (m_dir / "held").string() + "','w').close()\n" + body;
    // The temporary stream is closed at the end of this statement, so the script is completely on
    // disk before python3 reads it.
    std::ofstream(m_dir / "device.py") << script;
    std::string command = "/usr/bin/python3 " + (m_dir / "device.py").string();
    // Blocks until the script ends. The result is a wait status and not the plain exit code:
    // sys.exit(1) gives 256, so callers compare only with 0.
    return std::system(command.c_str());
  }

  // Builds the sections the transport reads: the information with the link state, the connection
  // with the protocol class, and the parameters with the port and the rate.
  CKeloStorage MakeDevice(const char* protocolClass) {
    CKeloStorage device = CKeloStorage::CreateTemporary(1);
    device.SetClass(CKeloStoreDevice::GetClassId());
    CKeloStorage information = device.GetOrCreateStorage("0000.Information", "0000.Information");
    information.SetClass(CKeloStoreDeviceInformation::GetClassId());
    // Property 8 is the one LinkState reads; the tests follow the transport by polling it.
    information.CreateProperty(8).SetValueULong(1, false, true);
    CKeloStorage connection = device.GetOrCreateStorage("0200.Connection", "0200.Connection");
    connection.SetClass("{30AD2539-6998-4344-A544-3F5748E35875}");
    connection.CreateProperty(6).SetValueString(protocolClass, false, true);
    CKeloStorage serial = connection.GetOrCreateStorage("Connection-Parameter", "Connection-Parameter");
    serial.SetClass("{C53DAAF7-ED20-4995-9A7F-C033E733D387}");
    // The transport gets the "host" end of the pair, while RunDevice opens the "dev" end.
    serial.CreateProperty(4).SetValueString((m_dir / "host").c_str(), false, true);
    serial.CreateProperty(5).SetValueULong(9600, false, true);
    return device;
  }

  // The parser, the parameters and the event sink are all attached before the transport is
  // returned, so a caller can start it right away and miss neither data nor events.
  CComPtr<ICommunication> MakeTransport(const CKeloStorage& device) {
    CComPtr<ICommunication> transport;
    EXPECT_EQ(kelo::com::CreateInstance(CLSID_ComCommunicationSerial, transport), S_OK);
    // A failed EXPECT does not leave the function, so the null pointer has to be caught before the
    // calls below use it.
    if (!transport) return transport;
    EXPECT_EQ(transport->SetParser(m_parser), S_OK);
    EXPECT_EQ(transport->Configure(device.GetDispatch()), S_OK);
    CComPtr<IConnectionPointContainer> container;
    transport->QueryInterface(IConnectionPointContainer::kIid, reinterpret_cast<void**>(&container));
    CComPtr<IConnectionPoint> point;
    container->FindConnectionPoint(DIID__ICommunicationEvents, &point);
    // The sink names the folder into which the transport writes its trace; the first test reads
    // TraceSer.bin from there.
    CComPtr<FolderSink> sink = MakeComObject<FolderSink>((m_dir / "trace").string());
    DWORD cookie = 0;
    EXPECT_EQ(point->Advise(sink, &cookie), S_OK);
    return transport;
  }

  static ULONG LinkState(const CKeloStorage& device) {
    return device.GetStorage("0000.Information").GetProperty(8).GetValueULong();
  }
  template <class F>
  static bool WaitFor(F&& f) {
    return kelo::sys::testing::WaitFor(std::forward<F>(f));
  }

  fs::path m_dir;
  pid_t m_socat = 0;
  CComPtr<RecordingParser> m_parser;
};

TEST_F(SerialTransport, PrintoutReachesTheParserAndTheTraceAcrossALostLine) {
  CKeloStorage device = MakeDevice("");
  CComPtr<ICommunication> transport = MakeTransport(device);
  ASSERT_TRUE(transport);
  ASSERT_EQ(transport->Start(), S_OK);
  ASSERT_TRUE(WaitFor([&] { return LinkState(device) == kLinkAvailable; }));
  ASSERT_EQ(RunDevice("s.write(b'CYCLE 42 OK\\r\\n'); s.flush()"), 0);
  ASSERT_TRUE(WaitFor([&] { return m_parser->Received() == "CYCLE 42 OK\r\n"; }));
  EXPECT_TRUE(m_parser->stampsOk);

  // The trace is read while the transport is still running, so the record must be in the file by
  // the time the parser has the data.
  std::ifstream trace(m_dir / "trace" / "TraceSer.bin", std::ios::binary);
  std::string record((std::istreambuf_iterator<char>(trace)), {});
  ASSERT_GE(record.size(), 11u);
  EXPECT_EQ(record.substr(0, 3), std::string("\xFA\xDE\x02"));
  EXPECT_NE(record.find("CYCLE 42 OK"), std::string::npos);

  // The line goes and comes back: 3, 2, 3, reopened by the transport itself.
  StopLink();
  // Ending socat takes the pseudo-terminal away. The loss must be seen before StartLink, or the
  // next wait could succeed on the old state.
  ASSERT_TRUE(WaitFor([&] { return LinkState(device) == kLinkNotAvailable; }));
  StartLink();
  ASSERT_TRUE(WaitFor([&] { return LinkState(device) == kLinkAvailable; }));
  ASSERT_EQ(RunDevice("s.write(b'AGAIN\\r\\n'); s.flush()"), 0);
  // Received holds the text of both connections, which shows that the reconnect neither lost nor
  // repeated the first printout.
  ASSERT_TRUE(WaitFor([&] { return m_parser->Received() == "CYCLE 42 OK\r\nAGAIN\r\n"; }));

  // A reconnect request closes and reopens.
  CComVariant hint(1), in, out;
  EXPECT_EQ(transport->Control(hint, in, &out), S_OK);
  // The link is still available when Control returns, so waiting only for kLinkAvailable could
  // pass before anything was closed. The closed state is awaited first.
  ASSERT_TRUE(WaitFor([&] { return LinkState(device) == kLinkNotAvailable; }));
  ASSERT_TRUE(WaitFor([&] { return LinkState(device) == kLinkAvailable; }));

  // Send queues for the line; a type that can never be sent is refused.
  // The device holds the port before anything is sent to it.
  fs::remove(m_dir / "held");
  // RunDevice blocks until the script has read its three bytes, so it runs on another thread while
  // this one sends. The file "held" from the earlier scripts had to go first, or the wait below
  // would end before the new script has opened the port.
  std::future<int> device_read = std::async(std::launch::async, [&] {
    return RunDevice("sys.exit(0 if s.read(3)==b'ACK' else 1)");
  });
  ASSERT_TRUE(WaitFor([&] { return fs::exists(m_dir / "held"); }));
  EXPECT_EQ(transport->Send(CComVariant("ACK")), S_OK);
  EXPECT_EQ(transport->Send(CComVariant(2.5)), E_FAIL);
  // get waits for the script to end, and 0 means that it read exactly "ACK". The refused number
  // must therefore not have put bytes in front of it.
  EXPECT_EQ(device_read.get(), 0);

  EXPECT_EQ(transport->Stop(), S_OK);
  // Checked without waiting: the stopped state must be stored by the time Stop returns.
  EXPECT_EQ(LinkState(device), kLinkStopped);
  EXPECT_EQ(m_parser->requests, 0);  // no cycle was recorded
  EXPECT_GE(m_parser->ticks, 1);
}

// The counterpart to the zero requests of the test above: with property 17 set and the link state
// at 5, Stop has to send the parser exactly one request.
TEST_F(SerialTransport, StopEndsARecordedCycle) {
  CKeloStorage device = MakeDevice("");
  device.GetStorage("0000.Information").CreateProperty(17).SetValueULong(1, false, true);
  CComPtr<ICommunication> transport = MakeTransport(device);
  ASSERT_EQ(transport->Start(), S_OK);
  ASSERT_TRUE(WaitFor([&] { return LinkState(device) == kLinkAvailable; }));
  // Set only after the link is up, since the transport itself writes this property when the line
  // opens and would replace the 5.
  device.GetStorage("0000.Information").GetProperty(8).SetValueULong(5, false, true);
  EXPECT_EQ(transport->Stop(), S_OK);
  EXPECT_EQ(m_parser->requests, 1);
  EXPECT_EQ(LinkState(device), kLinkStopped);
}

TEST_F(SerialTransport, PrinterEmulationAnswersTheStatusRequest) {
  CKeloStorage device = MakeDevice(kelo::com::GuidToString(CLSID_ComProtocolPrinter).c_str());
  CComPtr<ICommunication> transport = MakeTransport(device);
  ASSERT_EQ(transport->Start(), S_OK);
  ASSERT_TRUE(WaitFor([&] { return LinkState(device) == kLinkAvailable; }));
  // The script exits with 0 only if the answer byte 0x12 comes back. Nothing in the test sends it,
  // so it has to come from the protocol behind the transport.
  ASSERT_EQ(RunDevice("s.write(b'TICKET\\x10\\x04\\x01'); s.flush(); sys.exit(0 if s.read(1)==b'\\x12' else 1)"), 0);
  // The parser gets all 9 bytes, the six of TICKET and the three of the status request: the
  // protocol answers the request without taking it out of the data.
  ASSERT_TRUE(WaitFor([&] { return m_parser->Received() == std::string("TICKET\x10\x04\x01", 9); }));
  EXPECT_EQ(transport->Stop(), S_OK);
}

}  // namespace
}  // namespace kelo::serial
