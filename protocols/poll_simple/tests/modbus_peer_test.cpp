// The Modbus polls against slaves simulated by python3-pymodbus: the RTU
// poll through the serial transport on a socat pseudo-terminal pair, the TCP
// poll driven over a loopback socket by a small loop of the test.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/atl/ccomvariant.h"
#include "platform/com/class_factory.h"
#include "platform/com/guid_text.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "protocols/poll_simple/protocol_poll.h"
#include "protocols/testing/dialogue.h"
#include "protocols/testing/recording_parser.h"
#include "protocols/testing/scripted_device.h"
#include "protocols/testing/serial_session.h"
#include "platform/sys/clock.h"
#include "platform/sys/testing/wait_for.h"

namespace kelo::poll_simple {

using kelo::protocols::CLSID_ComProtocolPollEnviroFalkOsmose;
using kelo::protocols::CLSID_ComProtocolPollJumoDira;
using kelo::protocols::IProtocol;
using kelo::corelib::CComSafeArrayExt;

namespace {

using kelo::sys::testing::kEventBound;

using namespace std::chrono_literals;
using namespace kelo::protocol_testing;
namespace fs = std::filesystem;

const std::string kPeer = std::string(KELO_SOURCE_DIR) + "/protocols/testing/modbus_peer.py";

struct TraceRecord {
  BYTE kind;
  BYTE format;
  Bytes payload;
};

// The records of one delivery, in order; a malformed frame fails the test.
std::vector<TraceRecord> SplitRecords(const Bytes& bytes) {
  std::vector<TraceRecord> records;
  size_t at = 0;
  while (at < bytes.size()) {
    if (bytes.size() - at < 6 || bytes[at] != 0xED || bytes[at + 1] != 0xFE) {
      ADD_FAILURE() << "not a trace record at " << at << ": " << Hex(bytes);
      break;
    }
    size_t total = bytes[at + 2] | (bytes[at + 3] << 8);
    size_t head = bytes[at + 5] == 1 ? 14 : 6;
    if (total < head || total > bytes.size() - at) {
      ADD_FAILURE() << "bad record length at " << at << ": " << Hex(bytes);
      break;
    }
    records.push_back({bytes[at + 4], bytes[at + 5], Bytes(bytes.begin() + at + head, bytes.begin() + at + total)});
    at += total;
  }
  return records;
}

// CRC-16/MODBUS, low byte first, written out here so the expected frames do
// not come from the code under test.
Bytes WithCrc(Bytes frame) {
  WORD crc = 0xFFFF;
  for (BYTE b : frame) {
    crc ^= b;
    for (int i = 0; i < 8; ++i) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
  }
  frame.push_back(static_cast<BYTE>(crc));
  frame.push_back(static_cast<BYTE>(crc >> 8));
  return frame;
}

BYTE Hi(unsigned v) { return static_cast<BYTE>(v >> 8); }
BYTE Lo(unsigned v) { return static_cast<BYTE>(v); }

// Waits for a file a peer publishes (written whole, then renamed).
std::string WaitForFile(const fs::path& path, pid_t peer) {
  for (auto end = std::chrono::steady_clock::now() + kEventBound; std::chrono::steady_clock::now() < end;) {
    std::error_code ec;
    if (fs::exists(path, ec)) {
      std::ifstream in(path);
      return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    if (waitpid(peer, nullptr, WNOHANG) == peer) return "";  // it ended
    std::this_thread::sleep_for(5ms);
  }
  return "";
}

class ModbusPeer : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kelo_modbus_peer_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    StopPeer();
    fs::remove_all(dir_);
  }

  // Starts the helper; answers what it publishes in the file (empty if it
  // did not come up).
  std::string StartPeer(std::vector<std::string> args, const fs::path& published) {
    args.insert(args.begin(), {"/usr/bin/python3", kPeer});
    std::error_code ec;
    fs::remove(published, ec);
    peer_ = SpawnProgram(args);
    std::string text = WaitForFile(published, peer_);
    if (text.empty()) peer_ = 0;
    return text;
  }
  void StopPeer() {
    EndProgram(peer_);
    peer_ = 0;
  }

  fs::path dir_;
  pid_t peer_ = 0;
};

// ---------------------------------------------------------------------------
// Modbus RTU: the holding-register poll through the serial transport.

struct RegisterBlock {
  WORD start;
  WORD count;
};
constexpr RegisterBlock kDiraBlocks[] = {{0x7014, 2}, {0x702E, 2}, {0x7052, 2},
                                         {0x7054, 2}, {0x5704, 2}, {0x5706, 2}};

std::map<WORD, WORD> DiraRegisters(WORD seed) {
  std::map<WORD, WORD> values;
  for (const RegisterBlock& b : kDiraBlocks)
    for (WORD r = b.start; r < b.start + b.count; ++r) values[r] = static_cast<WORD>(r * 7 + seed);
  return values;
}

std::vector<std::string> RtuArgs(const PtyPair& pty, const fs::path& ready, const std::map<WORD, WORD>& registers) {
  std::vector<std::string> args{"rtu", pty.DevicePath(), "9600", ready.string()};
  for (auto [r, v] : registers) args.push_back(std::to_string(r) + "=" + std::to_string(v));
  return args;
}

// The delivery of one answered block: the request record, then the answer
// record with the slave's registers.
Bytes BlockDelivery(const RegisterBlock& b, const std::map<WORD, WORD>& registers) {
  Bytes request = WithCrc({0x01, 0x03, Hi(b.start), Lo(b.start), Hi(b.count), Lo(b.count)});
  Bytes answer{0x01, 0x03, static_cast<BYTE>(2 * b.count)};
  for (WORD r = b.start; r < b.start + b.count; ++r) {
    answer.push_back(Hi(registers.at(r)));
    answer.push_back(Lo(registers.at(r)));
  }
  answer = WithCrc(answer);
  Bytes delivery{0xED, 0xFE, static_cast<BYTE>(request.size() + 6), 0, 2, 0};
  delivery.insert(delivery.end(), request.begin(), request.end());
  Bytes head{0xED, 0xFE, static_cast<BYTE>(answer.size() + 6), 0, 1, 0};
  delivery.insert(delivery.end(), head.begin(), head.end());
  delivery.insert(delivery.end(), answer.begin(), answer.end());
  return delivery;
}

// Deliveries [from, from + count) are the blocks of a round from its start.
void ExpectRound(const std::vector<Bytes>& deliveries, size_t from, size_t count,
                 const std::map<WORD, WORD>& registers) {
  ASSERT_GE(deliveries.size(), from + count);
  for (size_t i = 0; i < count; ++i) {
    SCOPED_TRACE(testing::Message() << "delivery " << from + i);
    std::vector<TraceRecord> records = SplitRecords(deliveries[from + i]);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(Hex(deliveries[from + i]), Hex(BlockDelivery(kDiraBlocks[i % std::size(kDiraBlocks)], registers)));
  }
}

TEST_F(ModbusPeer, RtuRoundOverTheHoldingRegistersReachesTheParser) {
  PtyPair pty(dir_ / "pty");
  ASSERT_TRUE(pty.Ready());
  std::map<WORD, WORD> registers = DiraRegisters(3);
  ASSERT_FALSE(StartPeer(RtuArgs(pty, dir_ / "ready", registers), dir_ / "ready").empty());

  CComPtr<RecordingParser> parser = MakeComObject<RecordingParser>();
  SerialSession session(kelo::com::GuidToString(CLSID_ComProtocolPollJumoDira), pty.HostPath(), 9600, parser.Get());
  ASSERT_EQ(session.Start(), S_OK);
  ASSERT_TRUE(session.WaitForLink(kEventBound));
  // The first round, then the first block of the next: the round starts over.
  ASSERT_TRUE(parser->WaitForRecords(std::size(kDiraBlocks) + 1, kEventBound));
  session.Stop();
  ExpectRound(parser->Records(), 0, std::size(kDiraBlocks) + 1, registers);
  EXPECT_EQ(Hex(SplitRecords(parser->Records()[0])[0].payload), "01 03 70 14 00 02 9E CF");
}

TEST_F(ModbusPeer, RtuSlaveThatGoesAwayIsPolledFromTheFirstRegisterWhenItIsBack) {
  PtyPair pty(dir_ / "pty");
  ASSERT_TRUE(pty.Ready());
  std::map<WORD, WORD> before = DiraRegisters(3), after = DiraRegisters(11);
  ASSERT_FALSE(StartPeer(RtuArgs(pty, dir_ / "ready", before), dir_ / "ready").empty());

  CComPtr<RecordingParser> parser = MakeComObject<RecordingParser>();
  SerialSession session(kelo::com::GuidToString(CLSID_ComProtocolPollJumoDira), pty.HostPath(), 9600, parser.Get());
  ASSERT_EQ(session.Start(), S_OK);
  ASSERT_TRUE(parser->WaitForRecords(3, kEventBound));
  StopPeer();  // midway through the round

  // A silent device in its place: once a request has gone unanswered, the
  // poll asks for the first block again.
  {
    ScriptedDevice silent(pty.DevicePath());
    ASSERT_TRUE(silent.Start("s.read(8)\nsys.exit(0 if s.read(8) == bytes.fromhex('0103701400029ECF') else 1)"));
    EXPECT_EQ(silent.Wait(kEventBound), 0);
  }

  size_t old = parser->Records().size();
  ASSERT_FALSE(StartPeer(RtuArgs(pty, dir_ / "ready", after), dir_ / "ready").empty());
  ASSERT_TRUE(parser->WaitForRecords(old + std::size(kDiraBlocks), kEventBound));
  session.Stop();
  // The old slave's blocks from the start of the round up to where it went,
  // then a whole round of the new slave's from its first block.
  std::vector<Bytes> deliveries = parser->Records();
  ASSERT_GE(old, 3u);
  ASSERT_LT(old, std::size(kDiraBlocks));
  ExpectRound(deliveries, 0, old, before);
  ExpectRound(deliveries, old, std::size(kDiraBlocks), after);
}

// ---------------------------------------------------------------------------
// Modbus TCP: the coil poll over a loopback socket. There is no socket
// transport, so the test plays one: what the socket reads goes to Process,
// a quiet moment is a tick, Output goes back to the socket.

constexpr WORD kOsmoseCoils[] = {192, 208, 256, 368, 896, 544, 960};
const std::vector<WORD> kCoilsOn{192, 200, 207, 209, 223, 256, 257, 258, 383, 544, 550, 975};

bool IsOn(unsigned coil) { return std::find(kCoilsOn.begin(), kCoilsOn.end(), coil) != kCoilsOn.end(); }

// The answer record of one block of 16 coils: the slave echoes the
// transaction (the start coil, low byte first), unit 0, function 1, two
// bytes of coils, lowest coil in bit 0.
Bytes CoilDelivery(WORD start) {
  BYTE first = 0, second = 0;
  for (int i = 0; i < 8; ++i) {
    if (IsOn(start + i)) first |= static_cast<BYTE>(1 << i);
    if (IsOn(start + 8 + i)) second |= static_cast<BYTE>(1 << i);
  }
  return {0xED, 0xFE, 17, 0, 0, 0, Lo(start), Hi(start), 0, 0, 0, 5, 0, 1, 2, first, second};
}

class SocketLoop {
 public:
  SocketLoop(IProtocol* protocol, int socket, kelo::sys::ManualClock& clock)
      : protocol_(protocol), socket_(socket), clock_(clock) {}

  // Runs until count deliveries have come (false if the real-time limit
  // passes first). Each quiet moment moves the frozen clock on by 20 ms.
  bool RunUntil(size_t count, std::chrono::milliseconds limit) {
    for (auto end = std::chrono::steady_clock::now() + limit; deliveries.size() < count;) {
      if (std::chrono::steady_clock::now() >= end) return false;
      pollfd readable{socket_, POLLIN, 0};
      Bytes read;
      if (poll(&readable, 1, 5) == 1) {
        BYTE buffer[512];
        ssize_t n = recv(socket_, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        read.assign(buffer, buffer + n);
      } else {
        clock_.Advance(20);
      }
      if (!Process(read)) return false;
    }
    return true;
  }

  // One Process call; what it writes goes to the socket and is kept.
  bool Process(const Bytes& read) {
    CComVariant in, out, result;
    if (!read.empty()) CComSafeArrayExt::FromBytes(&in, read.data(), static_cast<ULONG>(read.size()));
    if (FAILED(protocol_->Process(in, &out, &result))) return false;
    Bytes sent = BytesOf(out);
    if (!sent.empty()) {
      requests.push_back(sent);
      if (send(socket_, sent.data(), sent.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(sent.size())) return false;
    }
    Bytes delivered = BytesOf(result);
    if (!delivered.empty()) deliveries.push_back(delivered);
    return true;
  }

  std::vector<Bytes> requests;
  std::vector<Bytes> deliveries;

 private:
  IProtocol* protocol_;
  int socket_;
  kelo::sys::ManualClock& clock_;
};

int ConnectLoopback(int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
  if (fd >= 0) close(fd);
  return -1;
}

TEST_F(ModbusPeer, TcpRoundOverTheCoilBlocksEveryMinute) {
  std::vector<std::string> args{"tcp", (dir_ / "port").string()};
  for (WORD coil : kCoilsOn) args.push_back(std::to_string(coil));
  std::string port = StartPeer(args, dir_ / "port");
  ASSERT_FALSE(port.empty());
  int fd = ConnectLoopback(std::stoi(port));
  ASSERT_GE(fd, 0);

  kelo::sys::ManualClock clock(1000000, StateDriver::kUtcStart);
  kelo::sys::ScopedClockOverride frozen(clock);
  CComPtr<IProtocol> protocol;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComProtocolPollEnviroFalkOsmose, protocol), S_OK);
  SocketLoop loop(protocol.Get(), fd, clock);

  ASSERT_TRUE(loop.RunUntil(std::size(kOsmoseCoils), kEventBound));
  ASSERT_EQ(loop.requests.size(), std::size(kOsmoseCoils));
  EXPECT_EQ(Hex(loop.requests[0]), "C0 00 00 00 00 06 00 01 00 C0 00 10");
  for (size_t i = 0; i < std::size(kOsmoseCoils); ++i) {
    SCOPED_TRACE(testing::Message() << "coil " << kOsmoseCoils[i]);
    EXPECT_EQ(Hex(loop.deliveries[i]), Hex(CoilDelivery(kOsmoseCoils[i])));
  }

  // The round is over: nothing is asked until a minute after the last request.
  clock.Advance(58000);
  ASSERT_TRUE(loop.Process({}));
  EXPECT_EQ(loop.requests.size(), std::size(kOsmoseCoils));
  clock.Advance(2500);
  ASSERT_TRUE(loop.RunUntil(std::size(kOsmoseCoils) + 1, kEventBound));
  ASSERT_EQ(loop.requests.size(), std::size(kOsmoseCoils) + 1);
  EXPECT_EQ(loop.requests.back(), loop.requests[0]);
  EXPECT_EQ(Hex(loop.deliveries.back()), Hex(CoilDelivery(kOsmoseCoils[0])));
  close(fd);
}

}  // namespace

}  // namespace kelo::poll_simple
