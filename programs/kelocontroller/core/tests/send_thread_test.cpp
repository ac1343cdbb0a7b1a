/*
 * Takes one charge history over a real loopback connection, from the client's request to the
 * closed socket. The loop runs only until the request has arrived; the test then takes the
 * connection's descriptor from the server and gives it to a send thread. That thread writes the
 * compressed text and closes the connection, and the close is what ends the client's reading. The
 * server goes on counting the client until it is told that the client left.
 */
#include "programs/kelocontroller/core/send_thread.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include "programs/kelocontroller/core/controller_server.h"
#include "kits/companion/wire/request_codes.h"
#include "kits/companion/testing/loop_runner.h"
#include "platform/base/mutex.h"
#include "platform/sys/threads.h"

namespace kelo::controller {

using kelo::corelib::MakeManaged;

namespace {

using testing::LoopRunner;

// An empty result means failure: uncompress also refuses a stream that yields more than `size`
// bytes, so the caller's size check catches both cases.
Bytes Inflate(const Bytes& compressed, std::size_t size) {
  Bytes out(size);
  uLongf length = size;
  if (uncompress(out.data(), &length, compressed.data(), compressed.size()) != Z_OK) return {};
  out.resize(length);
  return out;
}

// Blocks until the peer closes the connection or an error occurs, so a return without an error
// shows the close.
Bytes ReadAll(int fd) {
  Bytes all;
  std::uint8_t chunk[4096];
  for (ssize_t got; (got = ::recv(fd, chunk, sizeof chunk, 0)) > 0;) all.insert(all.end(), chunk, chunk + got);
  return all;
}

TEST(SendThreadTest, AChargeHistoryGoesAsItsLengthAndOneZlibStreamThenTheConnectionCloses) {
  LoopRunner loop;
  std::vector<ClientRequest> requests;
  int shown_count = -1;
  ServerCallbacks callbacks{[&](ClientRequest request) { requests.push_back(request); }, [](const std::string&) {},
                            [&](int count) { shown_count = count; }};
  CControllerServer server(callbacks, std::nullopt);
  // Port 0 lets the system choose a free port; tcp_port() tells which one.
  ASSERT_TRUE(server.StartTcp("127.0.0.1", 0));
  const int client = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(server.tcp_port()));
  ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // The code and its framed request, as a client asks for its update.
  Bytes request = {kChargeDocumentsUpdate};
  const Bytes word = EncodeTextFrame(u"GetClientUpdate");
  request.insert(request.end(), word.begin(), word.end());
  ASSERT_EQ(::send(client, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
  ASSERT_TRUE(loop.RunUntil([&] { return !requests.empty(); }));

  const int fd = server.HandOver(requests.front().connection);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(server.client_count(), 1);
  const std::u16string history = u"Charge 4711\u0003Patient";
  kelo::Mutex lock;
  std::vector<std::string> reports;
  auto sender = MakeManaged<CSocketSendThread>(fd, EncodeCompressedText(history),
                                               [&](const std::string& text, bool failed) {
                                                 kelo::MutexLock held(lock);
                                                 reports.push_back(text + (failed ? " (failed)" : ""));
                                               });
  ASSERT_TRUE(sender->Start(THREAD_PRIORITY_LOWEST));
  // Reading comes before WaitForExit so that the sender always has someone taking its bytes.
  const Bytes nonce_and_stream = ReadAll(client);
  ::close(client);
  sender->WaitForExit();
  server.ClientLeft();
  EXPECT_EQ(server.client_count(), 0);
  EXPECT_EQ(shown_count, 0);

  // After the nonce frame: 4 bytes of length, then the stream.
  ASSERT_GT(nonce_and_stream.size(), kFrameOverhead + 32 + 4);
  const Bytes stream(nonce_and_stream.begin() + kFrameOverhead + 32, nonce_and_stream.end());
  // The length goes lowest byte first: 40 arrives as 28 00 00 00 in hexadecimal.
  const std::uint32_t length = stream[0] | stream[1] << 8 | stream[2] << 16 | static_cast<std::uint32_t>(stream[3]) << 24;
  // The text has 11 + 1 + 7 = 19 units of two bytes, and two more bytes follow: 19 * 2 + 2 = 40.
  EXPECT_EQ(length, history.size() * 2 + 2);
  const Bytes text = Inflate(Bytes(stream.begin() + 4, stream.end()), length);
  ASSERT_EQ(text.size(), length);
  EXPECT_EQ(text[0], 'C');
  // The separator is unit 11, so its low byte is at 11 * 2 = 22.
  EXPECT_EQ(text[22], 0x03);
  kelo::MutexLock held(lock);
  EXPECT_EQ(reports, (std::vector<std::string>{"Send thread startet", " --> Socket closed"}));
}

}  // namespace
}  // namespace kelo::controller
