// Raw answers written byte for byte by a Python peer on loopback, read the
// way a transport reads them: whatever each read gives, then the close.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/safearray.h"
#include "protocols/http/testing/peer_process.h"
#include "protocols/http/tests/probe_frame.h"

using kelo::protocols::CBuffer;

namespace {

using namespace std::string_literals;
using kelo::http::CFrameHttp;
using kelo::http::kAnswerComplete;
using kelo::http::kAnswerFailed;
using kelo::http::kAnswerPending;
using kelo::http::testing::CProbeFrame;
using kelo::http::testing::PeerProcess;
using kelo::http::testing::PeerScript;

// The loop variable is unsigned because a negative char would give a negative index after the
// shift. A line feed becomes "0a".
std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

// The pieces, each written by the peer in a read of its own.
std::string Script(const std::vector<std::string>& pieces) {
  std::string out;
  // The pieces "ab" and "c" give "6162|63". The bar cannot occur in hex digits, so the pieces stay
  // distinct.
  for (const std::string& piece : pieces) out += (out.empty() ? "" : "|") + Hex(piece);
  return out;
}

// The default answer also stands for an exchange that broke off. No row of the table expects
// pending, so such a break shows up as a failed check.
struct Outcome {
  int answer = kAnswerPending;
  std::string content;
  size_t largest_input = 0;
};

// Sends one request to the peer on a connection of its own and reads until the answer is settled,
// the peer closes or nothing arrives in time.
Outcome Exchange(int port, const std::vector<std::string>& pieces) {
  Outcome outcome;
  CProbeFrame frame;
  frame.method = "POST";
  // The request body tells the peer what to answer, so the expected bytes stay here beside the
  // expected outcome.
  frame.body = Script(pieces);
  CComVariant request;
  if (!frame.BuildRequest(&request)) return outcome;
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return outcome;
  }
  void* data = nullptr;
  // The array stays locked while send reads from it and is released right after.
  SafeArrayAccessData(request.parray, &data);
  size_t length = request.parray->rgsabound[0].cElements;
  // MSG_NOSIGNAL turns a peer that has gone into an error instead of a signal that would end the
  // test process. A partial send counts as failed too, and the read loop is then skipped.
  bool sent = send(fd, data, length, MSG_NOSIGNAL) == static_cast<ssize_t>(length);
  SafeArrayUnaccessData(request.parray);
  CBuffer input;
  while (sent && outcome.answer == kAnswerPending) {
    pollfd ready{fd, POLLIN, 0};
    // After 30 seconds without data the exchange gives up, so a silent peer cannot hang the test.
    if (poll(&ready, 1, 30000) <= 0) break;
    char bytes[65536];
    // Zero means the peer closed and a negative value an error; the frame is told of a close in
    // both cases.
    ssize_t got = recv(fd, bytes, sizeof bytes, 0);
    if (got > 0) {
      input.Append(bytes, static_cast<ULONG>(got));
    } else {
      frame.OnConnectionClosed();
    }
    // Measured before the framing takes anything out, which is when the input is longest.
    outcome.largest_input = std::max<size_t>(outcome.largest_input, input.GetLength());
    // A transport steps again without new bytes while the frame moves on.
    for (ULONG before = ~0u; outcome.answer == kAnswerPending && before != input.GetLength();) {
      // The loop ends when a call leaves the length unchanged. The start value ~0u matches no real
      // length, so at least one call is made, also after a close that brought no bytes.
      before = input.GetLength();
      outcome.answer = frame.ParseAnswer(input, nullptr);
    }
    // The frame has had its calls after the close, and no more bytes can come.
    if (got <= 0) break;
  }
  close(fd);
  outcome.content = frame.content;
  return outcome;
}

class RawAnswers : public testing::Test {
 protected:
  // One peer serves all rows of a test; each row opens a new connection to it.
  void SetUp() override { ASSERT_TRUE(peer_.Start(PeerScript("raw_http_peer.py"), {})); }
  PeerProcess peer_;
};

TEST_F(RawAnswers, TableOfFramingsOverLoopback) {
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
    int expected;
    std::string content;
  };
  const std::string chunk26(26, 'q');
  // The header block is split inside a name and again inside its closing CR LF. With length 4
  // against chunks the content is the raw "2\r\na". The huge length is 2 to the power of 64 plus
  // 1, which would wrap to 1 in 64 bits and must be refused instead.
  const Case cases[] = {
      {"header block split", {"HTTP/1.1 200 OK\r\nContent-Le", "ngth: 5\r\n\r", "\nhello"}, kAnswerComplete, "hello"},
      {"length 5 with 3 then close", {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhel"}, kAnswerFailed, ""},
      {"length 5 with 8", {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhelloXYZ"}, kAnswerComplete, "hello"},
      {"chunk with extension",
       {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1A;ext\r\n", chunk26 + "\r\n", "0\r\n\r\n"},
       kAnswerComplete, chunk26},
      {"length against chunks",
       {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 4\r\n\r\n", "2\r\nab\r\n0\r\n\r\n"},
       kAnswerComplete, "2\r\na"},
      {"length 0", {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"}, kAnswerComplete, ""},
      {"204", {"HTTP/1.1 204 No Content\r\nServer: x\r\n\r\n"}, kAnswerComplete, ""},
      {"HTTP/1.0 until close", {"HTTP/1.0 200 OK\r\n\r\n<a>", "1</a>"}, kAnswerComplete, "<a>1</a>"},
      {"HTTP/1.1 until close", {"HTTP/1.1 200 OK\r\n\r\n<a>1</a>"}, kAnswerFailed, ""},
      {"identity", {"HTTP/1.1 200 OK\r\nTransfer-Encoding: identity\r\n\r\n4\r\nabcd\r\n0\r\n\r\n"}, kAnswerFailed, ""},
      {"chunk size not hex", {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n-1\r\nab\r\n"}, kAnswerFailed, ""},
      {"huge length", {"HTTP/1.1 200 OK\r\nContent-Length: 18446744073709551617\r\n\r\nabc"}, kAnswerFailed, ""},
      {"NUL bytes", {"HTTP/1.1 200 OK\r\nX-\0: \0\r\nContent-Length: 4\r\n\r\n\0\0\0\0"s}, kAnswerComplete,
       "\0\0\0\0"s},
      {"lines without colon", {"HTTP/1.1 200 OK\r\nnonsense\r\n:\r\nContent-Length: 1\r\n\r\n!"}, kAnswerComplete, "!"},
      {"overflowing header block", {"HTTP/1.1 200 OK\r\n" + std::string(200000, 'h')}, kAnswerFailed, ""},
      {"nothing at all", {""}, kAnswerFailed, ""},
  };
  for (const Case& c : cases) {
    Outcome outcome = Exchange(peer_.Port(), c.pieces);
    EXPECT_EQ(outcome.answer, c.expected) << c.name;
    EXPECT_EQ(outcome.content, c.content) << c.name;
    // The framing runs after each read of at most 65536 bytes, so the input may pass the cap by no
    // more than one read.
    EXPECT_LE(outcome.largest_input, CFrameHttp::kMaxHeaderBlock + 65536) << c.name;
  }
}

}  // namespace
