// The socket transport against real peers on loopback: Python HTTP and TLS
// servers (with a test CA that openssl makes for the run), a pymodbus TCP
// server, and plain sockets of the test for the server mode.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/com_object.h"
#include "platform/com/guid_text.h"
#include "platform/stg/storage.h"
#include "platform/stg/testing/stream_stub.h"
#include "platform/sys/clock.h"
#include "platform/sys/testing/temp_folder.h"
#include "protocols/http/testing/peer_process.h"
#include "protocols/testing/recording_parser.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "transports/framework/com_communication_object.h"
#include "transports/framework/testing/folder_sink.h"
#include "transports/socket/com_communication_socket.h"
#include "transports/socket/socket_parameters.h"
#include "transports/socket/tests/probe_protocol.h"

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceInformation;

using kelo::socket_transport::CComCommunicationSocket;
using kelo::socket_transport::CSocketLink;
using kelo::socket_transport::ICommunicationSocket;
using kelo::socket_transport::LinkOptions;

namespace {

using kelo::protocols::CLSID_ComProtocolPollEnviroFalkOsmose;
using kelo::transports::DIID__ICommunicationEvents;
using kelo::transports::kLinkAvailable;
using kelo::transports::kLinkNotAvailable;
using kelo::transports::kLinkStopped;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CKeloStorage;

namespace fs = std::filesystem;
using namespace kelo::socket_transport;
using kelo::http::testing::PeerProcess;
using kelo::http::testing::RunCommand;
using kelo::sys::testing::TempFolder;
using kelo::http::testing::WaitFor;
using kelo::protocol_testing::RecordingParser;
using kelo::transport_testing::FolderSink;

class SocketTransportObject final
    : public kelo::transports::CComCommunicationObject<CComCommunicationSocket, ICommunicationSocket> {};

// The build's modules that the tests create by class, in a registry of the
// tests' own (the probe protocol is registered nowhere else).
class OwnRegistry : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("KELO_REGISTRY_DIR", (folder_.path() / "registry").c_str(), 1);
    const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    for (const char* module : {"storage_generic.so", "protocol_http_probe.so", "protocol_poll_simple.so"}) {
      std::string command = (bin / "kelo_regsvr").string() + " '" + (bin / module).string() + "' >/dev/null";
      ASSERT_EQ(RunCommand(command), 0) << command;
    }
  }

 private:
  TempFolder folder_;
};
const auto* const g_registry = ::testing::AddGlobalTestEnvironment(new OwnRegistry);

// The transport's log lines.
class LogStream final : public ComObject<kelo::stg::testing::CStreamStub> {
 public:
  std::string Text() {
    std::lock_guard<std::mutex> g(lock_);
    return text_;
  }
  HRESULT Write(const void* bytes, ULONG count, ULONG* written) override {
    std::lock_guard<std::mutex> g(lock_);
    std::string line(static_cast<const char*>(bytes), count);
    if (!line.empty() && line.back() == 0) line.pop_back();
    text_ += line + "\n";
    if (written != nullptr) *written = count;
    return S_OK;
  }

 private:
  std::mutex lock_;
  std::string text_;
};

// A clock that a test moves from its own thread while the worker reads it.
class SteppedClock final : public kelo::sys::Clock {
 public:
  explicit SteppedClock(ULONGLONG start) : ms_(start) {}
  ULONGLONG MonotonicMilliseconds() override { return ms_.load(); }
  ULONGLONG UtcFileTime() override { return 133000000000000000ull + ms_.load() * 10000; }
  void Advance(ULONGLONG ms) { ms_ += ms; }

 private:
  std::atomic<ULONGLONG> ms_;
};

struct Connection {
  ULONG mode = kModeClientPerRequest;
  std::string host = "127.0.0.1";
  int port = 0;
  ULONG flags = 0;
  std::string trust;
  std::string second_address;
  std::string quit;
  std::string protocol = kelo::com::GuidToString(CLSID_ProtocolHttpProbe);
  std::string user = "tester";
};

class SocketTransport : public testing::Test {
 protected:
  void SetUp() override { parser_ = MakeComObject<RecordingParser>(); }
  void TearDown() override {
    if (transport_) transport_->Stop();
  }

  CKeloStorage MakeDevice(const Connection& c) {
    CKeloStorage device = CKeloStorage::CreateTemporary(1);
    device.SetClass(CKeloStoreDevice::GetClassId());
    CKeloStorage information = device.GetOrCreateStorage("0000.Information", "0000.Information");
    information.SetClass(CKeloStoreDeviceInformation::GetClassId());
    information.CreateProperty(8).SetValueULong(1, false, true);
    information.CreateProperty(16).SetValueString("", false, true);
    CKeloStorage connection = device.GetOrCreateStorage("0200.Connection", "0200.Connection");
    connection.SetClass(kelo::devices::kClassConnection);
    if (!c.protocol.empty()) connection.CreateProperty(6).SetValueString(c.protocol.c_str(), false, true);
    CKeloStorage socket = connection.GetOrCreateStorage("Connection-Parameter", "Connection-Parameter");
    socket.SetClass(kelo::devices::kClassSocketParameters);
    socket.CreateProperty(kSocketHost).SetValueString(c.host.c_str(), false, true);
    socket.CreateProperty(kSocketPort).SetValueString(std::to_string(c.port).c_str(), false, true);
    socket.CreateProperty(kSocketMode).SetValueULong(c.mode, false, true);
    socket.CreateProperty(kSocketFlags).SetValueULong(c.flags, false, true);
    socket.CreateProperty(kSocketTrust).SetValueString(c.trust.c_str(), false, true);
    socket.CreateProperty(kSocketSecondAddress).SetValueString(c.second_address.c_str(), false, true);
    socket.CreateProperty(kSocketQuitTelegram).SetValueString(c.quit.c_str(), false, true);
    CKeloStorage protocol = connection.GetOrCreateStorage("Protocol-Parameter", "Protocol-Parameter");
    protocol.SetClass(kelo::devices::kClassProtocolParameters);
    protocol.CreateProperty(8).SetValueString(c.user.c_str(), false, true);
    return device;
  }

  HRESULT Start(const Connection& c, size_t receive_cap = CComCommunicationSocket::kDefaultReceiveCap) {
    device_ = MakeDevice(c);
    transport_ = MakeComObject<SocketTransportObject>();
    log_ = MakeComObject<LogStream>();
    transport_->Impl().SetReceiveCap(receive_cap);
    transport_->Impl().SetReconnectDelay(100);
    EXPECT_EQ(transport_->SetStream(log_), S_OK);
    EXPECT_EQ(transport_->SetParser(parser_), S_OK);
    // Parameters that cannot work fail the configuration already.
    if (HRESULT hr = transport_->Configure(device_.GetDispatch()); FAILED(hr)) return hr;
    CComPtr<IConnectionPoint> point;
    transport_->FindConnectionPoint(DIID__ICommunicationEvents, &point);
    DWORD cookie = 0;
    EXPECT_EQ(point->Advise(MakeComObject<FolderSink>(traces_.path().string()), &cookie), S_OK);
    return transport_->Start();
  }

  std::vector<std::string> Records() {
    std::vector<std::string> out;
    for (const auto& record : parser_->Records()) out.emplace_back(record.begin(), record.end());
    return out;
  }
  bool WaitForRecords(size_t count) {
    return WaitFor([&] { return Records().size() >= count; });
  }
  bool WaitForLog(const std::string& text) {
    return WaitFor([&] { return log_->Text().find(text) != std::string::npos; });
  }
  ULONG LinkState() { return device_.GetStorage("0000.Information").GetProperty(8).GetValueULong(); }

  // The test CA, a server certificate for the name localhost (not for its
  // address) that it issued, and a second CA that issued nothing.
  void MakeCertificates() {
    const fs::path& d = certificates_.path();
    std::ofstream(d / "san.ext") << "subjectAltName=DNS:localhost\n";
    const std::string ec = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes ";
    for (const char* ca : {"ca", "other"}) {
      ASSERT_EQ(RunCommand("openssl req -x509 " + ec + "-keyout " + (d / ca).string() + ".key -out " +
                           (d / ca).string() + ".pem -days 2 -subj /CN=Kelo-Test-" + ca + " 2>&1"),
                0);
    }
    ASSERT_EQ(RunCommand("openssl req " + ec + "-keyout " + (d / "server.key").string() + " -out " +
                         (d / "server.csr").string() + " -subj /CN=localhost 2>&1"),
              0);
    ASSERT_EQ(RunCommand("openssl x509 -req -in " + (d / "server.csr").string() + " -CA " + (d / "ca.pem").string() +
                         " -CAkey " + (d / "ca.key").string() + " -CAcreateserial -days 2 -out " +
                         (d / "server.pem").string() + " -extfile " + (d / "san.ext").string() + " 2>&1"),
              0);
    std::string fingerprint;
    ASSERT_EQ(RunCommand("openssl x509 -in " + (d / "server.pem").string() + " -noout -fingerprint -sha256",
                         &fingerprint),
              0);
    fingerprint_ = fingerprint.substr(fingerprint.find('=') + 1);
    while (!fingerprint_.empty() && (fingerprint_.back() == '\n' || fingerprint_.back() == '\r'))
      fingerprint_.pop_back();
  }
  std::vector<std::string> TlsArguments() {
    return {"--tls", (certificates_.path() / "server.pem").string(), (certificates_.path() / "server.key").string()};
  }

  TempFolder traces_;
  TempFolder certificates_;
  std::string fingerprint_;
  PeerProcess peer_;
  CKeloStorage device_;
  CComPtr<SocketTransportObject> transport_;
  CComPtr<RecordingParser> parser_;
  CComPtr<LogStream> log_;
};

std::string Script(const char* name) { return std::string(KELO_SOURCE_DIR) + "/transports/socket/tests/" + name; }
std::string Peer() { return Script("http_peer.py"); }

TEST_F(SocketTransport, WriteParametersGivesANewDeviceTheSocketSectionOfItsClass) {
  struct Case {
    const SocketClassDefaults& defaults;
    const char* clsid;
    const char* port;
    ULONG mode;
  } cases[] = {
      {kTcpDefaults, "{F25CA57E-469C-4252-9FAA-5ADFADF8AB79}", "80", kModeClientPerRequest},
      {kSerialServerDefaults, "{94871349-1EC9-4C60-8D74-887D700BFFE7}", "4001", kModeClientHeld},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clsid);
    CKeloStorage device = CKeloStorage::CreateTemporary(1);
    device.SetClass(CKeloStoreDevice::GetClassId());
    CComPtr<SocketTransportObject> transport = MakeComObject<SocketTransportObject>();
    transport->Impl().SetClassDefaults(c.defaults);
    ASSERT_EQ(transport->WriteParameters(device.GetDispatch()), S_OK);
    CKeloStorage connection = device.GetStorage("0200.Connection");
    ASSERT_TRUE(connection.IsClass(kelo::devices::kClassConnection));
    EXPECT_EQ(CString(connection.GetProperty(5).GetValue().bstrVal), c.clsid);
    EXPECT_EQ(CString(connection.GetProperty(4).GetValue().bstrVal), "TCP/IP");
    CKeloStorage socket = connection.GetStorage("Connection-Parameter");
    ASSERT_TRUE(socket.IsClass(kelo::devices::kClassSocketParameters));
    EXPECT_EQ(CString(socket.GetProperty(kSocketPort).GetValue().bstrVal), c.port);
    EXPECT_EQ(socket.GetProperty(kSocketMode).GetValueULong(), c.mode);
    EXPECT_EQ(socket.GetProperty(kSocketFlags).GetValueULong(), 0u);
  }
}

TEST_F(SocketTransport, UdpDatagramsGoToThePeerAndOnlyThePeersComeBack) {
  ASSERT_TRUE(peer_.Start(Script("udp_peer.py"), {}));
  Connection c;
  c.mode = kModeUdp;
  c.port = peer_.Port();
  c.protocol = "";
  ASSERT_EQ(Start(c), S_OK);
  ASSERT_TRUE(WaitFor([&] { return LinkState() == kLinkAvailable; }));
  for (const char* text : {"ping", "pong"}) {
    CComVariant datagram;
    ASSERT_TRUE(CComSafeArrayExt::FromBytes(&datagram, reinterpret_cast<const BYTE*>(text), 4));
    ASSERT_EQ(transport_->Send(datagram), S_OK);
  }
  ASSERT_TRUE(WaitForRecords(2));
  EXPECT_EQ(Records(), (std::vector<std::string>{"echo:ping", "echo:pong"}));
}

TEST_F(SocketTransport, ConnectionsThatCannotWorkDoNotStart) {
  struct Case {
    const char* name;
    Connection connection;
  };
  std::vector<Case> cases(6);
  cases[0] = {"no host", {}};
  cases[0].connection.host = "";
  cases[1] = {"a host with a line break", {}};
  cases[1].connection.host = "device\r\nX: 1";
  cases[2] = {"an unknown mode", {}};
  cases[2].connection.mode = 4;
  cases[3] = {"a telegram that is no hexadecimal text", {}};
  cases[3].connection.quit = "0G";
  cases[4] = {"a server without its peer", {}};
  cases[4].connection.mode = kModeServer;
  cases[4].connection.host = "";
  cases[5] = {"no port number", {}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.connection.port == 0 && std::string(c.name) != "no port number") c.connection.port = 8080;
    EXPECT_EQ(Start(c.connection), E_FAIL);
    EXPECT_NE(log_->Text().find("TCP/IP: "), std::string::npos);
    transport_ = nullptr;
  }
}

TEST_F(SocketTransport, AnswersReachTheParserInOrderOverOneKeptAliveConnection) {
  ASSERT_TRUE(peer_.Start(Peer(), {}));
  Connection c;
  c.port = peer_.Port();
  ASSERT_EQ(Start(c), S_OK);
  ASSERT_TRUE(WaitForRecords(4));
  std::vector<std::string> records = Records();
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(records[i], "answer " + std::to_string(i + 1) + " connection 1 user tester");
  EXPECT_EQ(LinkState(), kLinkAvailable);
  EXPECT_EQ(transport_->Stop(), S_OK);
  EXPECT_EQ(LinkState(), kLinkStopped);
  // The trace holds the traffic, without the token.
  std::ifstream trace(traces_.path() / CComCommunicationSocket::kTraceName, std::ios::binary);
  std::string traced((std::istreambuf_iterator<char>(trace)), {});
  EXPECT_NE(traced.find("GET /1 HTTP/1.1\r\nHost: 127.0.0.1\r\nX-User: tester\r\nAuthorization: ***"),
            std::string::npos);
  EXPECT_NE(traced.find("answer 1 connection 1"), std::string::npos);
  EXPECT_EQ(traced.find("tester-secret"), std::string::npos);
}

TEST_F(SocketTransport, TheServiceHostFlagSendsTheRequestsToTheSecondAddress) {
  ASSERT_TRUE(peer_.Start(Peer(), {}));
  Connection c;
  c.host = "192.0.2.1";  // reserved for documentation: never reached
  c.second_address = "127.0.0.1";
  c.flags = kSocketFlagServiceHost | kSocketFlagKeepAliveProbes;
  c.port = peer_.Port();
  ASSERT_EQ(Start(c), S_OK);
  ASSERT_TRUE(WaitForRecords(1));
  EXPECT_EQ(Records()[0], "answer 1 connection 1 user tester");
}

TEST_F(SocketTransport, ACloseInMidAnswerIsRecoveredWithoutAPartialRecord) {
  ASSERT_TRUE(peer_.Start(Peer(), {"--cut", "2"}));
  Connection c;
  c.port = peer_.Port();
  ASSERT_EQ(Start(c), S_OK);
  ASSERT_TRUE(WaitForRecords(3));
  std::vector<std::string> records = Records();
  EXPECT_EQ(records[0], "answer 1 connection 1 user tester");
  EXPECT_EQ(records[1], "answer 2 connection 2 user tester");
  EXPECT_EQ(records[2], "answer 3 connection 2 user tester");
}

TEST_F(SocketTransport, AnOversizedStreamIsCutOffAndTheNextAnswerComes) {
  ASSERT_TRUE(peer_.Start(Peer(), {"--flood", "2"}));
  Connection c;
  c.port = peer_.Port();
  ASSERT_EQ(Start(c, 1u << 20), S_OK);
  ASSERT_TRUE(WaitForRecords(2));
  EXPECT_TRUE(WaitForLog("cut off"));
  std::vector<std::string> records = Records();
  EXPECT_EQ(records[0], "answer 1 connection 1 user tester");
  EXPECT_EQ(records[1], "answer 2 connection 2 user tester");
}

TEST_F(SocketTransport, TheTransportConnectsAgainAfterTheServerRestarts) {
  ASSERT_TRUE(peer_.Start(Peer(), {}));
  int port = peer_.Port();
  Connection c;
  c.port = port;
  ASSERT_EQ(Start(c), S_OK);
  ASSERT_TRUE(WaitForRecords(2));
  peer_.Stop();
  ASSERT_TRUE(peer_.Start(Peer(), {"--port", std::to_string(port)}));
  size_t before = Records().size();
  ASSERT_TRUE(WaitForRecords(before + 2));
  EXPECT_NE(Records().back().find("connection"), std::string::npos);
}

TEST_F(SocketTransport, AHeldConnectionIsMadeAgainAfterTheServerRestarts) {
  ASSERT_TRUE(peer_.Start(Peer(), {}));
  int port = peer_.Port();
  Connection c;
  c.mode = kModeClientHeld;
  c.port = port;
  ASSERT_EQ(Start(c), S_OK);
  ASSERT_TRUE(WaitForRecords(1));
  EXPECT_EQ(LinkState(), kLinkAvailable);
  peer_.Stop();
  ASSERT_TRUE(WaitFor([&] { return LinkState() == kLinkNotAvailable; }));
  ASSERT_TRUE(peer_.Start(Peer(), {"--port", std::to_string(port)}));
  ASSERT_TRUE(WaitFor([&] { return LinkState() == kLinkAvailable; }));
  size_t before = Records().size();
  ASSERT_TRUE(WaitForRecords(before + 1));
}

TEST_F(SocketTransport, TlsPeersAreVerifiedByCaAndHostOrByFingerprint) {
  MakeCertificates();
  ASSERT_TRUE(peer_.Start(Peer(), TlsArguments()));
  struct Case {
    const char* name;
    std::string host;
    std::string trust;
    bool accepted;
  } cases[] = {
      {"issuing CA and its host name", "localhost", (certificates_.path() / "ca.pem").string(), true},
      {"fingerprint", "127.0.0.1", fingerprint_, true},
      {"another CA", "localhost", (certificates_.path() / "other.pem").string(), false},
      {"an address the certificate does not name", "127.0.0.1", (certificates_.path() / "ca.pem").string(), false},
      {"a wrong fingerprint", "127.0.0.1", std::string(64, 'a'), false},
      {"no trust at all", "localhost", "", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    parser_ = MakeComObject<RecordingParser>();
    Connection c;
    c.mode = kModeTlsClient;
    c.host = k.host;
    c.port = peer_.Port();
    c.trust = k.trust;
    ASSERT_EQ(Start(c), S_OK);
    if (k.accepted) {
      EXPECT_TRUE(WaitForRecords(2));
    } else {
      EXPECT_TRUE(WaitForLog("refused")) << log_->Text();
      EXPECT_TRUE(Records().empty());
    }
    transport_->Stop();
    transport_ = nullptr;
  }
}

// A device that goes away under a TLS link: the writes that follow fail
// and the program goes on (OpenSSL's writes to a closed socket would raise
// SIGPIPE, whose default ends the process).
TEST_F(SocketTransport, WritesToATlsPeerThatHasGoneFailAndTheProgramGoesOn) {
  MakeCertificates();
  ASSERT_TRUE(peer_.Start(Peer(), TlsArguments()));
  LinkOptions options;
  options.host = "localhost";
  options.port = static_cast<uint16_t>(peer_.Port());
  options.tls = true;
  options.ca_file = (certificates_.path() / "ca.pem").string();
  CSocketLink link;
  std::string error;
  ASSERT_TRUE(link.Connect(options, &error)) << error;
  peer_.Stop();
  const std::string chunk(16384, 'x');
  bool failed = false;
  for (int attempt = 0; attempt < 1000 && !failed; ++attempt) failed = !link.Write(chunk.data(), chunk.size(), 2000);
  EXPECT_TRUE(failed);
  char byte = 0;
  EXPECT_LE(link.Read(&byte, 1), CSocketLink::kClosed);
  link.Close();
  EXPECT_FALSE(link.IsOpen());
}

// A client socket of the test from a chosen loopback address.
int ConnectFrom(const char* from, int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  inet_pton(AF_INET, from, &local.sin_addr);
  sockaddr_in remote{};
  remote.sin_family = AF_INET;
  remote.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
  if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

int FreePort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

TEST_F(SocketTransport, TheServerModeAcceptsOnlyTheConfiguredPeer) {
  Connection c;
  c.mode = kModeServer;
  c.host = "127.0.0.2";
  c.second_address = "127.0.0.1";
  c.port = FreePort();
  c.protocol = "";
  c.quit = "000000065B515549545D";
  ASSERT_EQ(Start(c), S_OK);
  int stranger = -1;
  ASSERT_TRUE(WaitFor([&] { return (stranger = ConnectFrom("127.0.0.1", c.port)) >= 0; }));
  char byte = 0;
  EXPECT_EQ(recv(stranger, &byte, 1, 0), 0);  // closed at once
  close(stranger);
  EXPECT_TRUE(WaitForLog("refused"));
  int device = ConnectFrom("127.0.0.2", c.port);
  ASSERT_GE(device, 0);
  ASSERT_EQ(send(device, "hello", 5, 0), 5);
  ASSERT_TRUE(WaitForRecords(1));
  EXPECT_EQ(Records()[0], "hello");
  ASSERT_TRUE(WaitFor([&] { return LinkState() == kLinkAvailable; }));
  // Stopping sends the closing telegram, then closes.
  std::thread stop([&] { transport_->Stop(); });
  std::string quit;
  char buffer[64];
  for (ssize_t n; (n = recv(device, buffer, sizeof buffer, 0)) > 0;) quit.append(buffer, static_cast<size_t>(n));
  stop.join();
  close(device);
  EXPECT_EQ(quit, std::string("\0\0\0\6[QUIT]", 10));
}

// A device that waits for its acknowledgement before it sends again: the
// parser sends it and then asks for the link to be dropped; the bytes go
// out before the connection closes, and the device's next connection is
// read as before.
TEST_F(SocketTransport, TheServerWritesWhatWasSentBeforeItDropsTheLink) {
  Connection c;
  c.mode = kModeServer;
  c.port = FreePort();
  c.protocol = "";
  ASSERT_EQ(Start(c), S_OK);
  int device = -1;
  ASSERT_TRUE(WaitFor([&] { return (device = ConnectFrom("127.0.0.1", c.port)) >= 0; }));
  // A transport that never closes fails the test instead of hanging it.
  const timeval bound{30, 0};
  setsockopt(device, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
  ASSERT_EQ(send(device, "first", 5, 0), 5);
  ASSERT_TRUE(WaitForRecords(1));
  CComVariant acknowledgement;
  ASSERT_TRUE(CComSafeArrayExt::FromBytes(&acknowledgement, reinterpret_cast<const BYTE*>("NE\x01"), 3));
  ASSERT_EQ(transport_->Send(acknowledgement), S_OK);
  CComVariant out;
  ASSERT_EQ(transport_->Control(CComVariant(static_cast<LONG>(1)), CComVariant(), &out), S_OK);
  std::string received;
  char buffer[16];
  for (ssize_t n; (n = recv(device, buffer, sizeof buffer, 0)) > 0;) received.append(buffer, static_cast<size_t>(n));
  close(device);
  EXPECT_EQ(received, "NE\x01") << "then the connection closed";
  device = ConnectFrom("127.0.0.1", c.port);
  ASSERT_GE(device, 0);
  ASSERT_EQ(send(device, "second", 6, 0), 6);
  ASSERT_TRUE(WaitForRecords(2));
  EXPECT_EQ(Records()[1], "second");
  close(device);
}

TEST_F(SocketTransport, AServerWhosePortIsTakenDoesNotStart) {
  int taken = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  ASSERT_EQ(bind(taken, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(taken, 1), 0);
  socklen_t length = sizeof address;
  getsockname(taken, reinterpret_cast<sockaddr*>(&address), &length);
  Connection c;
  c.mode = kModeServer;
  c.port = ntohs(address.sin_port);
  c.protocol = "";
  EXPECT_EQ(Start(c), E_FAIL);
  EXPECT_NE(log_->Text().find("cannot listen"), std::string::npos) << log_->Text();
  close(taken);
}

TEST_F(SocketTransport, RequestsGoOnAcrossTheTickWrapUnderAFrozenClock) {
  SteppedClock clock(0xFFFFFFFFull - 1000);
  kelo::sys::ScopedClockOverride frozen(clock);
  ASSERT_TRUE(peer_.Start(Peer(), {}));
  Connection c;
  c.port = peer_.Port();
  ASSERT_EQ(Start(c), S_OK);
  // The clock moves only when the test moves it, 50 ms at a time, through
  // the wrap of the 32-bit tick count.
  size_t before_wrap = 0;
  ASSERT_TRUE(WaitFor([&] {
    clock.Advance(50);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (clock.MonotonicMilliseconds() < 0x100000000ull) before_wrap = Records().size();
    return clock.MonotonicMilliseconds() > 0x100000000ull + 2000 && Records().size() >= before_wrap + 3;
  }));
  std::vector<std::string> records = Records();
  for (size_t i = 0; i < records.size(); ++i)
    EXPECT_EQ(records[i].substr(0, records[i].find(' ', 7)), "answer " + std::to_string(i + 1));
  transport_->Stop();
  transport_ = nullptr;
}

TEST_F(SocketTransport, TheModbusTcpPollRunsThroughTheTransport) {
  ASSERT_TRUE(peer_.Start(Script("modbus_tcp_peer.py"),
                          {"193", "200", "899"}));
  Connection c;
  c.mode = kModeClientHeld;
  c.port = peer_.Port();
  c.protocol = kelo::com::GuidToString(CLSID_ComProtocolPollEnviroFalkOsmose);
  ASSERT_EQ(Start(c), S_OK);
  ASSERT_TRUE(WaitForRecords(7));
  // One record a read of 16 coils, in the poll's order (start coils 192,
  // 208, 256, 368, 896, ...), each ending in function 1, two bytes of
  // coils: 193 and 200 are on in the first block, 899 in the fifth.
  std::vector<std::string> records = Records();
  auto ends_with = [](const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
  };
  EXPECT_TRUE(ends_with(records[0], std::string("\x01\x02\x02\x01", 4)));
  EXPECT_TRUE(ends_with(records[1], std::string("\x01\x02\x00\x00", 4)));
  EXPECT_TRUE(ends_with(records[4], std::string("\x01\x02\x08\x00", 4)));
}

}  // namespace
