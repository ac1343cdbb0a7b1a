// The FTP transport against a real server (python3-pyftpdlib) on 127.0.0.1.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "transports/ftp/com_communication_ftp_client.h"
#include "transports/ftp/ftp_session.h"
#include "platform/oleaut/variant.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "transports/framework/com_communication_object.h"
#include "transports/framework/testing/folder_sink.h"
#include "platform/sys/testing/wait_for.h"

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceInformation;

using kelo::ftp::ICommunicationFtpClient;

namespace {

using namespace std::chrono_literals;
using kelo::transport_testing::FolderSink;
using kelo::parsers::IParser;
using kelo::storage::sofNoCreate;
using kelo::transports::DIID__ICommunicationEvents;
using kelo::transports::kLinkAvailable;
using kelo::transports::kLinkNotAvailable;
using kelo::transports::kLinkStopped;
using kelo::corelib::CKeloStorage;

namespace fs = std::filesystem;
using kelo::ftp::CComCommunicationFtpClient;
using kelo::transports::CComCommunicationObject;
using kelo::transports::VariantToBytes;

// Runs the FTP transport end to end: a typical test fills a temporary folder, forks a server on
// it, builds a device storage with the connection parameters and starts a transport that polls the
// server. Results are observed from outside, as pieces that reach a recording parser, files that
// vanish from the folder, and the link state and message in the device. The transport works beside
// the test thread, so its progress is awaited with WaitFor rather than expected at once. One test
// drives CFtpSession directly.
class FtpTransportObject final : public CComCommunicationObject<CComCommunicationFtpClient, ICommunicationFtpClient> {};

// Keeps every piece as it arrived.
class RecordingParser : public ComObject<IParser> {
 public:
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  HRESULT DescribeDevice(IDispatch*) override { return S_OK; }
  HRESULT WriteParserInfo(IDispatch*) override { return S_OK; }
  // Runs while the test thread may be reading, hence the lock. Data that does not convert to bytes
  // is dropped but still answered with S_OK. stampsOk latches: a single piece whose time is no
  // VT_DECIMAL leaves it false for good.
  HRESULT PutData(VARIANT time, VARIANT data, IUnknown*) override {
    std::string bytes;
    std::lock_guard<std::mutex> g(lock_);
    if (VariantToBytes(data, &bytes)) {
      pieces.push_back(bytes);
      stampsOk = stampsOk && time.vt == VT_DECIMAL;
    }
    return S_OK;
  }
  HRESULT Reset() override { return S_OK; }
  HRESULT put_Options(LONG) override { return S_OK; }
  HRESULT get_Options(LONG*) override { return S_OK; }
  // Counts only requests whose hint is the integer 1, which the tests take as the request to end a
  // recording: one is expected when a recorded cycle is stopped, none after a plain delivery.
  HRESULT Request(IUnknown*, VARIANT hint, VARIANT, VARIANT*) override {
    std::lock_guard<std::mutex> g(lock_);
    if (hint.vt == VT_I4 && hint.lVal == 1) ++endRequests;
    return S_OK;
  }
  std::vector<std::string> Pieces() {
    std::lock_guard<std::mutex> g(lock_);
    return pieces;
  }
  // Works on the snapshot from Pieces(), which takes the lock itself; holding lock_ here as well
  // would lock a non-recursive mutex twice.
  std::string All() {
    std::string all;
    for (const std::string& p : Pieces()) all += p;
    return all;
  }
  // Guards the three members below.
  std::mutex lock_;
  std::vector<std::string> pieces;
  int endRequests = 0;
  bool stampsOk = true;
};

class FtpTransport : public testing::Test {
 protected:
  // The process id keeps the folders of tests running side by side apart, and remove_all clears
  // what an earlier process with the same id left. data/x.txt is a folder although its name
  // matches *.txt, so a transport that went by the mask alone would try to read it.
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("kelo_ftp_" + std::to_string(getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir / "root" / "data" / "x.txt");
    fs::create_directories(m_dir / "trace");
    m_parser = MakeComObject<RecordingParser>();
  }
  // The server goes first, so that it no longer works in the folder while that is being removed.
  void TearDown() override {
    StopServer();
    if (m_reserved >= 0) close(m_reserved);
    fs::remove_all(m_dir);
  }

  // A port that stays this test's while no server listens on it: bound but
  // not listening, so connections are refused, and shared with the servers
  // the test starts on it later. A port only learned and let go could be
  // taken meanwhile by the server of a test running beside this one.
  unsigned ReservePort() {
    m_reserved = socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    // Has to be set before bind. On Linux it lets another socket that sets it too bind the same
    // port, as long as this one does not listen.
    setsockopt(m_reserved, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // The port stays 0 from the initialisation, so the system picks a free one and getsockname
    // tells which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(m_reserved, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(m_reserved, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return 0;
    }
    return ntohs(address.sin_port);
  }

  // Starts the server (on the given port, 0 for any) and answers its port.
  unsigned StartServer(const char* mode = "ftp", unsigned port = 0, const char* perm = "elradfmw") {
    // A restart on the same port needs the old process gone first.
    StopServer();
    fs::path portFile = m_dir / "port";
    // The port file doubles as the ready signal; a leftover one would end the wait below at once
    // and give the port of the previous server.
    fs::remove(portFile);
    m_server = fork();
    if (m_server == 0) {
      std::string script = std::string(KELO_SOURCE_DIR) + "/transports/ftp/testing/ftp_server.py";
      std::string root = (m_dir / "root").string(), portText = std::to_string(port);
      // The interpreter's own path as its name: by a bare name it would take
      // its library from whichever python3 comes first on the PATH.
      execl("/usr/bin/python3", "/usr/bin/python3", script.c_str(), mode, root.c_str(), portFile.c_str(),
            portText.c_str(), perm, static_cast<char*>(nullptr));
      // Reached only when execl fails. _exit ends the child without running the exit handlers or
      // flushing the stream buffers it inherited from the test process.
      _exit(127);
    }
    WaitFor([&] { return fs::exists(portFile); });
    // Stays 0 if the file never appeared, since reading from a stream that did not open leaves it
    // alone; callers that asked for a fixed port compare the result with it.
    unsigned bound = 0;
    std::ifstream(portFile) >> bound;
    return bound;
  }
  // waitpid returns once the killed process has ended, so its listening socket is closed by then
  // and no zombie remains. Clearing m_server makes a further call do nothing, which matters
  // because both StartServer and TearDown come here.
  void StopServer() {
    if (m_server > 0) {
      kill(m_server, SIGKILL);
      waitpid(m_server, nullptr, 0);
      m_server = 0;
    }
  }
  // The stream is a temporary that closes at the end of the statement, so the bytes have left its
  // buffer when the call returns.
  void Put(const fs::path& relative, const std::string& bytes) {
    std::ofstream(m_dir / "root" / relative, std::ios::binary) << bytes;
  }

  // Builds the tree the transport reads its parameters from and reports into: in the information
  // storage, property 8 takes the link state and 16 the message. A null path or mask leaves its
  // property out altogether, which makes the transport use its default instead of a configured
  // text.
  CKeloStorage MakeDevice(const char* path, const char* mask, ULONG extras) {
    CKeloStorage device = CKeloStorage::CreateTemporary(1);
    device.SetClass(CKeloStoreDevice::GetClassId());
    CKeloStorage information = device.GetOrCreateStorage("0000.Information", "0000.Information");
    information.SetClass(CKeloStoreDeviceInformation::GetClassId());
    information.CreateProperty(8).SetValueULong(1, false, true);
    information.CreateProperty(16).SetValueString("", false, true);
    CKeloStorage connection = device.GetOrCreateStorage("0200.Connection", "0200.Connection");
    connection.SetClass("{30AD2539-6998-4344-A544-3F5748E35875}");
    CKeloStorage ftp = connection.GetOrCreateStorage("Connection-Parameter", "Connection-Parameter");
    ftp.SetClass("{938CA343-0AEC-420A-A952-AF33756FEBF1}");
    ftp.CreateProperty(4).SetValueULong(0x7F000001, false, true);  // 127.0.0.1, high byte first
    if (path) ftp.CreateProperty(7).SetValueString(path, false, true);
    if (mask) ftp.CreateProperty(8).SetValueString(mask, false, true);
    ftp.CreateProperty(9).SetValueULong(extras, false, true);
    return device;
  }

  // MakeDevice stores no port, so it is set on the parameter object, and the tests depend on
  // Configure leaving it in place. The sink is advised before any Start, so that the trace folder
  // receives the transport's events from the first cycle on.
  CComPtr<FtpTransportObject> MakeTransport(const CKeloStorage& device, unsigned port) {
    CComPtr<FtpTransportObject> transport = MakeComObject<FtpTransportObject>();
    transport->Impl().Parameters()->SetPort(port);
    EXPECT_EQ(transport->SetParser(m_parser), S_OK);
    EXPECT_EQ(transport->Configure(device.GetDispatch()), S_OK);
    CComPtr<IConnectionPoint> point;
    transport->FindConnectionPoint(DIID__ICommunicationEvents, &point);
    DWORD cookie = 0;
    EXPECT_EQ(point->Advise(MakeComObject<FolderSink>((m_dir / "trace").string()), &cookie), S_OK);
    return transport;
  }

  static ULONG LinkState(const CKeloStorage& device) {
    return device.GetStorage("0000.Information").GetProperty(8).GetValueULong();
  }
  // Reads without creating the property, so that the transport alone decides
  // whether a message lands.
  static std::string Message(const CKeloStorage& device) {
    CComVariant v = device.GetStorage("0000.Information").GetProperty(16, sofNoCreate).GetValue();
    // Anything but a non-null string, a missing property included, counts as no message.
    return v.vt == VT_BSTR && v.bstrVal ? CString(v.bstrVal).GetString() : "";
  }
  template <class F>
  static bool WaitFor(F&& f) {
    return kelo::sys::testing::WaitFor(std::forward<F>(f));
  }

  fs::path m_dir;
  // 0 while no server runs. StopServer checks for that because kill with 0 would signal the test's
  // own process group.
  pid_t m_server = 0;
  // -1 until ReservePort is called. It stays open for the whole test to hold the port, and
  // TearDown closes it.
  int m_reserved = -1;
  CComPtr<RecordingParser> m_parser;
};

TEST_F(FtpTransport, MatchingFilesReachTheParserWithTheirMarkersAndAreDeleted) {
  // 600 bytes do not divide by the piece size of 255 and arrive as 255, 255 and 90. As 7 is odd, i
  // * 7 runs through all 256 byte values, zero and line feed among them, and makes the three
  // pieces differ.
  std::string record(600, '\0');
  for (size_t i = 0; i < record.size(); ++i) record[i] = static_cast<char>(i * 7);
  Put("data/run.txt", record);
  Put("data/empty.txt", "");
  Put("data/other.log", "not matched");
  unsigned port = StartServer();
  CKeloStorage device = MakeDevice("/data", "*.txt", kelo::ftp::tfcexAddEof | kelo::ftp::tfcexAddEol);
  CComPtr<FtpTransportObject> transport = MakeTransport(device, port);
  ASSERT_EQ(transport->Start(), S_OK);
  // Five pieces are the three of run.txt and its two markers. The file is deleted only after the
  // markers are delivered, so its absence shows that nothing more of it is to come.
  ASSERT_TRUE(WaitFor([&] { return !fs::exists(m_dir / "root/data/run.txt") && m_parser->Pieces().size() >= 5; }));
  EXPECT_EQ(LinkState(device), kLinkAvailable);
  std::vector<std::string> pieces = m_parser->Pieces();
  ASSERT_EQ(pieces.size(), 5u);
  EXPECT_EQ(pieces[0], record.substr(0, 255));
  EXPECT_EQ(pieces[1], record.substr(255, 255));
  EXPECT_EQ(pieces[2], record.substr(510));
  // The end-of-line marker comes before the end-of-file marker, once per file and not per piece.
  EXPECT_EQ(pieces[3], "\n");
  EXPECT_EQ(pieces[4], "\x04");
  EXPECT_TRUE(m_parser->stampsOk);
  // An empty file hands over no bytes and therefore gets no markers either, which keeps the count
  // at five, yet it is deleted like the others.
  EXPECT_TRUE(WaitFor([&] { return !fs::exists(m_dir / "root/data/empty.txt"); }));
  // One is a folder and the other misses the mask; both have to survive a cycle that deletes what
  // it read.
  EXPECT_TRUE(fs::is_directory(m_dir / "root/data/x.txt"));
  EXPECT_TRUE(fs::exists(m_dir / "root/data/other.log"));
  // A cycle that a loaded machine cut short is reported until the next one.
  EXPECT_TRUE(WaitFor([&] { return Message(device).empty(); })) << Message(device);

  std::ifstream trace(m_dir / "trace" / "TraceSoc.bin", std::ios::binary);
  std::string traced((std::istreambuf_iterator<char>(trace)), {});
  // A trace that is too short fails this comparison rather than throwing, since substr from
  // position 0 just returns what is there.
  EXPECT_EQ(traced.substr(0, 3), std::string("\xFA\xDE\x02"));
  EXPECT_NE(traced.find(record.substr(0, 255)), std::string::npos);

  // Sending is expected to fail even though the link is up.
  EXPECT_EQ(transport->Send(CComVariant("ACK")), E_FAIL);
  EXPECT_EQ(transport->Stop(), S_OK);
  EXPECT_EQ(LinkState(device), kLinkStopped);
  // No recording was under way, so the stop must not ask the parser to end one.
  EXPECT_EQ(m_parser->endRequests, 0);
  EXPECT_EQ(pieces.size(), m_parser->Pieces().size());  // delivered once
}

TEST_F(FtpTransport, OnlyTheExactFolderIsRead) {
  Put("top.txt", "TOP");
  Put("data/in.txt", "IN");
  unsigned port = StartServer();
  struct Case {
    const char* path;
    const char* delivered;  // empty: nothing may arrive
  };
  // With no path the files come from the folder the log-on leads to, here the root. "/data/" and
  // "/DATA" resemble the existing folder but are refused, because ChangeDirectory wants the server
  // to report exactly the configured text.
  const Case cases[] = {{nullptr, "TOP"}, {"/data", "IN"}, {"/data/", ""}, {"/DATA", ""}, {"/missing", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path ? c.path : "(no path)");
    // The parser serves all cases, so the text of the previous one has to go before All() is
    // compared.
    m_parser->pieces.clear();
    CKeloStorage device = MakeDevice(c.path, "*.txt", 0);
    CComPtr<FtpTransportObject> transport = MakeTransport(device, port);
    ASSERT_EQ(transport->Start(), S_OK);
    if (*c.delivered) {
      ASSERT_TRUE(WaitFor([&] { return m_parser->All() == c.delivered; }));
      EXPECT_EQ(LinkState(device), kLinkAvailable);
    } else {
      // The message is written at the end of a failed cycle, after the link state. Waiting for it
      // makes the two checks below speak of a finished attempt, not of one that has yet to begin.
      ASSERT_TRUE(WaitFor([&] { return !Message(device).empty(); }));
      EXPECT_EQ(LinkState(device), kLinkNotAvailable);
      EXPECT_EQ(m_parser->All(), "");
    }
    EXPECT_EQ(transport->Stop(), S_OK);
  }
  EXPECT_FALSE(fs::exists(m_dir / "root/top.txt"));
  EXPECT_FALSE(fs::exists(m_dir / "root/data/in.txt"));
}

TEST_F(FtpTransport, ARefusingVanishingOrGarbledServerIsReportedAndReconnected) {
  // Nothing listens here yet, so the first cycles meet a refused connection.
  unsigned port = ReservePort();
  ASSERT_NE(port, 0u);
  CKeloStorage device = MakeDevice("/data", nullptr, 0);
  CComPtr<FtpTransportObject> transport = MakeTransport(device, port);
  ASSERT_EQ(transport->Start(), S_OK);
  ASSERT_TRUE(WaitFor([&] { return !Message(device).empty(); }));
  EXPECT_EQ(LinkState(device), kLinkNotAvailable);
  // Kept for the garbage stage: the gap between two servers may bring this same text back, and
  // only a different one shows that the garbled answers were noticed.
  const std::string refused = Message(device);
  EXPECT_NE(refused.find("127.0.0.1"), std::string::npos) << refused;

  Put("data/a.txt", "FIRST");
  ASSERT_EQ(StartServer("ftp", port), port);
  ASSERT_TRUE(WaitFor([&] { return m_parser->All() == "FIRST"; }));
  EXPECT_EQ(LinkState(device), kLinkAvailable);
  // Needs a wait of its own: the link becomes available before the files are processed, while the
  // message is cleared only when the cycle ends.
  EXPECT_TRUE(WaitFor([&] { return Message(device).empty(); }));

  StopServer();
  ASSERT_TRUE(WaitFor([&] { return LinkState(device) == kLinkNotAvailable; }));
  ASSERT_EQ(StartServer("garbage", port), port);
  ASSERT_TRUE(WaitFor([&] { return !Message(device).empty() && Message(device) != refused; })) << Message(device);
  EXPECT_EQ(LinkState(device), kLinkNotAvailable);

  Put("data/b.txt", "SECOND");
  ASSERT_EQ(StartServer("ftp", port), port);
  // The parser is not cleared in between, so this text also shows that a.txt was deleted after its
  // first delivery and did not come again.
  ASSERT_TRUE(WaitFor([&] { return m_parser->All() == "FIRSTSECOND"; }));
  EXPECT_EQ(LinkState(device), kLinkAvailable);
  EXPECT_EQ(transport->Stop(), S_OK);
}

TEST_F(FtpTransport, AFileThatCannotBeDeletedIsHandedOverAgain) {
  Put("data/keep.txt", "K");
  // These permissions allow changing the folder, listing and reading, but not deleting.
  unsigned port = StartServer("ftp", 0, "elr");
  CKeloStorage device = MakeDevice("/data", nullptr, 0);
  CComPtr<FtpTransportObject> transport = MakeTransport(device, port);
  ASSERT_EQ(transport->Start(), S_OK);
  // Handed over in every cycle (one a second) while it stays on the server.
  ASSERT_TRUE(WaitFor([&] { return m_parser->All().size() >= 2; }));
  // The file is one byte long, so two bytes mean two cycles. With extras at 0 no marker may stand
  // between them.
  EXPECT_EQ(m_parser->All().find_first_not_of('K'), std::string::npos) << m_parser->All();
  EXPECT_TRUE(fs::exists(m_dir / "root/data/keep.txt"));
  // The name gets into the message because ProcessFile puts it in front of the reason for the
  // failed delete.
  EXPECT_TRUE(WaitFor([&] { return Message(device).find("keep.txt") != std::string::npos; })) << Message(device);
  EXPECT_EQ(transport->Stop(), S_OK);
}

TEST_F(FtpTransport, AMessageTheDeviceCouldNotTakeIsWrittenAgain) {
  Put("data/keep.txt", "K");
  unsigned port = StartServer("ftp", 0, "elr");
  CKeloStorage device = MakeDevice("/data", nullptr, 0);
  CKeloStorage information = device.GetStorage("0000.Information");
  // Message() reads with sofNoCreate, so polling it does not bring the property back.
  ASSERT_TRUE(information.RemoveProperty(16));
  CComPtr<FtpTransportObject> transport = MakeTransport(device, port);
  ASSERT_EQ(transport->Start(), S_OK);
  // Two cycles have failed to delete the file while the message had nowhere to go.
  ASSERT_TRUE(WaitFor([&] { return m_parser->All() == "KK"; }));
  // Each cycle fails with the same text. A transport that took the text for written when the
  // device had no place for it would see no change now, and the message would never appear.
  information.CreateProperty(16).SetValueString("", false, true);
  EXPECT_TRUE(WaitFor([&] { return Message(device).find("keep.txt") != std::string::npos; })) << Message(device);
  EXPECT_EQ(transport->Stop(), S_OK);
}

TEST_F(FtpTransport, TransfersOnOneConnectionFollowEachOtherWithoutTimeOuts) {
  // A passive data connection that is opened late runs into the connect
  // time-out; once in a few dozen transfers is enough to lose a cycle.
  Put("data/a.txt", "ABC");
  unsigned port = StartServer();
  // This stop check never fires, so only an error or the session's own time-outs can end a call
  // early.
  kelo::ftp::CFtpSession session([] { return false; });
  ASSERT_TRUE(session.Connect("127.0.0.1", port)) << session.GetLastError();
  ASSERT_TRUE(session.ChangeDirectory("/data")) << session.GetLastError();
  // Each round makes a listing and a file transfer, 80 transfers in all, which is well above the
  // few dozen after which a late data connection shows up.
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    std::vector<kelo::ftp::FtpEntry> entries;
    ASSERT_TRUE(session.List(&entries)) << session.GetLastError();
    std::string read;
    auto end = session.Read("a.txt", [&](const unsigned char* bytes, size_t n) {
      read.append(reinterpret_cast<const char*>(bytes), n);
      return true;
    });
    ASSERT_EQ(end, kelo::ftp::CFtpSession::ReadEnd::kComplete) << session.GetLastError();
    EXPECT_EQ(read, "ABC");
  }
}

TEST_F(FtpTransport, ParametersStartAndStop) {
  // Defaults written for a new device are read back by the next start.
  CKeloStorage device = CKeloStorage::CreateTemporary(1);
  device.SetClass(CKeloStoreDevice::GetClassId());
  CKeloStorage information = device.GetOrCreateStorage("0000.Information", "0000.Information");
  information.SetClass(CKeloStoreDeviceInformation::GetClassId());
  CComPtr<FtpTransportObject> transport = MakeComObject<FtpTransportObject>();
  EXPECT_EQ(transport->Start(), E_FAIL);  // not configured
  ASSERT_EQ(transport->WriteParameters(device.GetDispatch()), S_OK);
  CKeloStorage connection = device.GetStorage("0200.Connection");
  EXPECT_EQ(CString(connection.GetProperty(4).GetValue().bstrVal), CString("FTP (Client)"));
  EXPECT_EQ(CString(connection.GetProperty(5).GetValue().bstrVal),
            CString("{454E11EF-CC00-43F2-B406-CCD6EDD5A5C1}"));
  // The address is left without a value, unlike the name and class id checked above.
  EXPECT_FALSE(connection.GetStorage("Connection-Parameter").GetProperty(4).HasValue());

  // A recorded cycle is ended by the stop.
  CKeloStorage recorded = MakeDevice("/data", nullptr, 0);
  // The other devices lack this property. Here it accompanies the recording state 5 set below, and
  // the stop is then expected to send the parser its end request.
  recorded.GetStorage("0000.Information").CreateProperty(17).SetValueULong(1, false, true);
  unsigned port = StartServer();
  CComPtr<FtpTransportObject> running = MakeTransport(recorded, port);
  ASSERT_EQ(running->Start(), S_OK);
  ASSERT_TRUE(WaitFor([&] { return LinkState(recorded) == kLinkAvailable; }));
  // The parser's recording state: the worker writes its own state only when
  // that changes, so once it has written 3 the 5 stands until the stop.
  recorded.GetStorage("0000.Information").GetProperty(8).SetValueULong(5, false, true);
  EXPECT_EQ(running->Stop(), S_OK);
  EXPECT_EQ(m_parser->endRequests, 1);
  EXPECT_EQ(LinkState(recorded), kLinkStopped);
  // The stored 0x7F000001 comes back as dotted text with the high byte first: 0x7F is 127, the
  // last byte 1.
  EXPECT_EQ(running->Impl().Parameters()->GetAddress(), "127.0.0.1");
}

}  // namespace
