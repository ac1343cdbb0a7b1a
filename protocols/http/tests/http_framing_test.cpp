/*
 * Checks how a frame writes a request, how the header parser stores and escapes what it read, and
 * how the answer framing finds the end of an answer. A CProbeFrame supplies the request parts and
 * records the callbacks. The answer tests first build a request, then append bytes to an input
 * buffer and call ParseAnswer until it stops returning kAnswerPending. That buffer is shared
 * between test and framing: the framing takes what belongs to the answer and leaves the rest. A
 * close is told through OnConnectionClosed and shows its effect in the ParseAnswer call after it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/atl/ccomvariant.h"
#include "protocols/http/http_headers.h"
#include "protocols/http/tests/probe_frame.h"
#include "protocols/http/testing/variant_bytes.h"

using kelo::protocols::CBuffer;

namespace {

using namespace std::string_literals;
using kelo::http::CFrameHttp;
using kelo::http::CHttpHeaders;
using kelo::http::kAnswerComplete;
using kelo::http::testing::BytesOf;
using kelo::http::kAnswerFailed;
using kelo::http::kAnswerPending;
using kelo::http::testing::CProbeFrame;

std::string Request(CProbeFrame& frame) {
  CComVariant out;
  if (!frame.BuildRequest(&out)) return "<none>";
  return BytesOf(out);
}

// Passes the length explicitly, so zero bytes inside the string reach the buffer too.
void Add(CBuffer& buffer, const std::string& bytes) { buffer.Append(bytes.data(), static_cast<ULONG>(bytes.size())); }

TEST(HttpRequest, IsWrittenFromItsParts) {
  CProbeFrame frame;
  frame.host = "device.local:8080";
  frame.headers = "Connection: close\r\nAccept: application/json\r\n";
  EXPECT_EQ(Request(frame),
            "GET / HTTP/1.1\r\nHost: device.local:8080\r\nConnection: close\r\nAccept: application/json\r\n\r\n");
  frame.method = "POST";
  // An empty path drops its own space as well, which gives "POST HTTP/1.1", and an empty host
  // drops the whole Host line. The Content-Length of 7 is counted from {"a":1}.
  frame.path = "";
  frame.host = "";
  frame.headers = "";
  frame.body = "{\"a\":1}";
  frame.content_type = "application/json";
  EXPECT_EQ(Request(frame), "POST HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: 7\r\n\r\n{\"a\":1}");
  // Unlike the path and the host, the method cannot be left out: the whole request is refused.
  frame.method = "";
  EXPECT_EQ(Request(frame), "<none>");
}

TEST(HttpRequest, NothingUncheckedReachesTheRequestLineOrAHeader) {
  struct Case {
    // A pointer to member lets each row name the one part it spoils, while the others keep their
    // defaults.
    std::string CProbeFrame::*part;
    std::string value;
  };
  // The explicit length 4 keeps the zero byte in "/a\0b"; without it the string would end after
  // "/a". The first headers row fails because its last line lacks the closing CR LF, which would
  // let the next header run into it.
  const Case cases[] = {
      {&CProbeFrame::host, "device\r\nX-Injected: 1"},
      {&CProbeFrame::host, "device name"},
      {&CProbeFrame::path, "/a b"},
      {&CProbeFrame::path, "/a\r\nHost: other"},
      {&CProbeFrame::path, std::string("/a\0b", 4)},
      {&CProbeFrame::method, "GET /x"},
      {&CProbeFrame::headers, "Authorization: Basic x\r\nX: y"},
      {&CProbeFrame::headers, "Authorization: a\nb\r\n"},
      {&CProbeFrame::headers, "No colon\r\n"},
      {&CProbeFrame::headers, "Bad name: x\r\n"},
      {&CProbeFrame::content_type, "text/plain\r\nX: 1"},
  };
  for (const Case& c : cases) {
    // A new frame for each row, so a refusal can come only from the part set here.
    CProbeFrame frame;
    frame.body = "x";
    // The member access c.part binds before the .* operator, so this reads as frame.*(c.part).
    frame.*c.part = c.value;
    EXPECT_EQ(Request(frame), "<none>") << c.value;
  }
}

// Names are looked up in upper case however the device wrote them, and the status code is stored
// under the name RESULT.
TEST(HttpHeaders, ParseKeepsColonsStatusAndTheLastOfTwoLines) {
  CHttpHeaders headers;
  EXPECT_EQ(headers.Get("RESULT"), "");
  std::string block =
      "HTTP/1.1 404 Not Found\r\nDate: Sun, 27 Dec 2026 08:00:00 GMT\r\nx-a: 1\r\nX-A: 2\r\nno colon here\r\n"
      "  Content-Type :  application/json \r\n\r\n";
  headers.Parse(block.data(), block.size());
  EXPECT_EQ(headers.Get("RESULT"), "404");
  // Only the first colon of a line separates name and value, so the colons of the time survive.
  EXPECT_EQ(headers.Get("DATE"), "Sun, 27 Dec 2026 08:00:00 GMT");
  EXPECT_EQ(headers.Get("X-A"), "2");
  EXPECT_EQ(headers.Get("CONTENT-TYPE"), "application/json");
  // The four are RESULT, DATE, X-A and CONTENT-TYPE: both x-a lines share one entry, and the line
  // without a colon adds none.
  EXPECT_EQ(headers.Entries().size(), 4u);
  std::string bare = "HTTP/1.1\r\n\r\n";
  // Parsing again replaces the old entries: the 404 must not linger when the new status line
  // carries no code. Such a block still counts as not empty.
  headers.Parse(bare.data(), bare.size());
  EXPECT_FALSE(headers.IsEmpty());
  EXPECT_EQ(headers.Get("RESULT"), "");
}

TEST(HttpHeaders, JsonAndXmlEscapeWhatTheDeviceSent) {
  CHttpHeaders headers;
  std::string block = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n";
  headers.Parse(block.data(), block.size());
  EXPECT_EQ(headers.ToJson(), "{\n\"CONTENT-TYPE\":\"application/json\",\n\"RESULT\":\"200\"\n}\n");
  // The value tries to close its JSON string and add a second RESULT of 500, and it ends in a
  // backslash that would swallow the closing quote.
  block = "HTTP/1.1 200 OK\r\nX-Evil: a\"}, \"RESULT\":\"500</X>\\\r\n\r\n";
  headers.Parse(block.data(), block.size());
  // Quotes and the backslash each gain a backslash, so the value stays one string and RESULT stays
  // 200. In the XML below it is the quotes and angle brackets that are replaced, while the
  // backslash passes unchanged.
  EXPECT_EQ(headers.ToJson(), "{\n\"RESULT\":\"200\",\n\"X-EVIL\":\"a\\\"}, \\\"RESULT\\\":\\\"500</X>\\\\\"\n}\n");
  EXPECT_EQ(headers.ToXml(), "<RESULT>200</RESULT>\n<X-EVIL>a&quot;}, &quot;RESULT&quot;:&quot;500&lt;/X&gt;\\</X-EVIL>\n");
}

// One row of the framing table. Where the answer is expected to fail or stay pending, content is
// what the frame may have been handed up to then.
struct Answer {
  const char* name;
  std::string bytes;
  int expected;
  std::string content;
  size_t left = 0;  // bytes left in the input after the answer
};

// Feeds the answer one byte at a time and then steps without new bytes,
// so that every case also holds for an answer split at any point.
int FeedByteByByte(const Answer& a, CProbeFrame& frame, CBuffer& input) {
  int answer = kAnswerPending;
  size_t i = 0;
  // The loop also stops once the answer is settled. By then i has moved past the deciding byte, so
  // it is the index of the first byte not yet fed: in "length with more" that is the "a" of "abc",
  // and the three bytes appended afterwards are the expected remainder.
  for (; i < a.bytes.size() && answer == kAnswerPending; ++i) {
    input.Append(&a.bytes[i], 1);
    answer = frame.ParseAnswer(input, nullptr);
  }
  // The frame may need further calls to move on through input it already holds. The limit of eight
  // ends the loop for an answer that stays pending, such as "length short".
  for (int n = 0; n < 8 && answer == kAnswerPending; ++n) answer = frame.ParseAnswer(input, nullptr);
  // What follows a complete answer stays in the input.
  if (answer == kAnswerComplete && i < a.bytes.size()) input.Append(&a.bytes[i], static_cast<ULONG>(a.bytes.size() - i));
  return answer;
}

TEST(HttpAnswer, TableOfFramingsFedByteByByte) {
  // 26 bytes, since the chunk size 1A in the row that uses it is hexadecimal.
  const std::string chunk26(26, 'z');
  // A Content-Length takes precedence over chunked coding: with length 3 the content is "3\r\n"
  // and "abc" remains. An HTTP/1.1 answer with neither fails, except a 204, which has no body. A
  // chunk size that is too large fails on its size line, before any data. The s suffix keeps the
  // zero bytes in the "NUL bytes" row, which a plain literal would cut off.
  const Answer answers[] = {
      {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", kAnswerComplete, "hello"},
      {"length with more", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhelloabc", kAnswerComplete, "hello", 3},
      {"length short", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhel", kAnswerPending, ""},
      {"length 0", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", kAnswerComplete, ""},
      {"no content", "HTTP/1.1 204 No Content\r\n\r\n", kAnswerComplete, ""},
      {"no framing", "HTTP/1.1 200 OK\r\n\r\nbody", kAnswerFailed, ""},
      {"identity is not chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: identity\r\n\r\n4\r\nabcd\r\n0\r\n\r\n",
       kAnswerFailed, ""},
      {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nabcd\r\n0\r\n\r\n", kAnswerComplete,
       "abcd"},
      {"chunk extension", "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n1A;ext=1\r\n" + chunk26 +
                              "\r\n0\r\n\r\n", kAnswerComplete, chunk26},
      {"trailers", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n0\r\nX-T: 1\r\n\r\n",
       kAnswerComplete, "ab"},
      {"length wins over chunks", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc",
       kAnswerComplete, "3\r\n", 3},
      {"chunk size not hex", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nab\r\n", kAnswerFailed, ""},
      {"chunk size empty", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n;x\r\nab\r\n", kAnswerFailed, ""},
      {"chunk too large", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFF\r\n", kAnswerFailed, ""},
      {"chunk without its CR LF", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabXY0\r\n\r\n",
       kAnswerFailed, ""},
      {"huge length", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\nabc", kAnswerFailed, ""},
      {"negative length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\nabc", kAnswerFailed, ""},
      {"NUL bytes", "HTTP/1.1 200 OK\r\nX: a\0b\r\nContent-Length: 3\r\n\r\na\0b"s, kAnswerComplete, "a\0b"s},
      {"lines without colon", "HTTP/1.1 200 OK\r\ngarbage\r\n\x01\x02\r\nContent-Length: 2\r\n\r\nok",
       kAnswerComplete, "ok"},
      {"interim answer first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok",
       kAnswerComplete, "ok"},
  };
  for (const Answer& a : answers) {
    CProbeFrame frame;
    CBuffer input;
    ASSERT_NE(Request(frame), "<none>");
    EXPECT_EQ(FeedByteByByte(a, frame, input), a.expected) << a.name;
    // Incomplete data is held back: "hel" of five bytes is not handed over, nor is "ab" when XY
    // stands where the chunk's CR LF belongs.
    EXPECT_EQ(frame.content, a.content) << a.name;
    // A complete answer ends its content exactly once, even though it came in many calls.
    if (a.expected == kAnswerComplete) {
      EXPECT_EQ(frame.content_ends, 1) << a.name;
      EXPECT_EQ(input.GetLength(), a.left) << a.name;
    }
    // A failed answer leaves nothing behind that the next answer could be mistaken for.
    if (a.expected == kAnswerFailed) {
      EXPECT_TRUE(input.IsEmpty()) << a.name;
    }
  }
}

TEST(HttpAnswer, AChunkedBodyReceivedAtOnceTakesOneChunkACall) {
  CProbeFrame frame;
  CBuffer input;
  Request(frame);
  Add(input, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nabcd\r\n0\r\n\r\n");
  // The first call reads the header block and the chunk of four bytes, but the closing chunk still
  // waits in the input, so the answer stays pending.
  EXPECT_EQ(frame.ParseAnswer(input, nullptr), kAnswerPending);
  EXPECT_EQ(frame.content, "abcd");
  EXPECT_EQ(frame.content_ends, 0);
  EXPECT_EQ(frame.ParseAnswer(input, nullptr), kAnswerComplete);
  // Two pieces for one chunk of data: the closing chunk of size 0 is counted as well and adds no
  // bytes.
  EXPECT_EQ(frame.pieces, 2);
  EXPECT_EQ(frame.content_ends, 1);
}

// Without a length or chunks, an HTTP/1.0 body runs until the close, so the close completes it. In
// the other rows something promised is still missing, and the close turns pending into failed.
TEST(HttpAnswer, ACloseEndsOnlyAnHttp10BodyWithoutLength) {
  struct Case {
    std::string bytes;
    int expected;
    std::string content;
  } cases[] = {
      {"HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n<a>1</a>", kAnswerComplete, "<a>1</a>"},
      {"HTTP/1.0 200 OK\r\n\r\n", kAnswerComplete, ""},
      {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", kAnswerFailed, ""},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab", kAnswerFailed, ""},
      {"HTTP/1.1 200 OK\r\nContent-", kAnswerFailed, ""},
      {"", kAnswerFailed, ""},
  };
  for (const Case& c : cases) {
    CProbeFrame frame;
    CBuffer input;
    Request(frame);
    Add(input, c.bytes);
    int answer = frame.ParseAnswer(input, nullptr);
    // The result for an input without any bytes is left open here; only the failure after the
    // close is required.
    if (!c.bytes.empty()) {
      EXPECT_EQ(answer, kAnswerPending) << c.bytes;
    }
    // The close itself returns no answer; the next ParseAnswer call, without new bytes, reports
    // it.
    frame.OnConnectionClosed();
    EXPECT_EQ(frame.ParseAnswer(input, nullptr), c.expected) << c.bytes;
    if (c.expected == kAnswerComplete) {
      EXPECT_EQ(frame.content, c.content);
    }
  }
}

TEST(HttpAnswer, TheInputKeepsItsRoomFromAnswerToAnswerUntilTheClose) {
  const size_t body = 1u << 20;
  const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body) + "\r\n\r\n";
  CProbeFrame frame;
  CBuffer input;
  const BYTE* storage = nullptr;
  for (int answer = 0; answer < 3; ++answer) {
    Request(frame);
    // One byte of body comes with the header block, so the frame has read the length and reserved
    // the room before the bulk arrives.
    Add(input, head + "x");
    ASSERT_EQ(frame.ParseAnswer(input, nullptr), kAnswerPending);
    // Room for the declared body at once, and the same room each answer.
    EXPECT_GE(input.GetCapacity(), body) << answer;
    // The address from the first answer is the reference: a different one later would mean that
    // the buffer had been allocated anew.
    if (answer == 0) storage = input.GetData();
    EXPECT_EQ(input.GetData(), storage) << answer;
    // Together with the "x" above this makes exactly the declared length, so the append must fit
    // without moving the storage.
    Add(input, std::string(body - 1, 'x'));
    EXPECT_EQ(input.GetData(), storage) << answer;
    ASSERT_EQ(frame.ParseAnswer(input, nullptr), kAnswerComplete);
    EXPECT_EQ(frame.content.size(), body);
    // The probe keeps adding to its content, so without this the size check of the next answer
    // would count both bodies.
    frame.content.clear();
  }
  // A closed connection frees the room; a length beyond the cap reserves none.
  Request(frame);
  Add(input, head + std::string(body, 'x'));
  // The close comes before the answer has been parsed at all, yet the body that is already in the
  // input must still be delivered.
  frame.OnConnectionClosed();
  ASSERT_EQ(frame.ParseAnswer(input, nullptr), kAnswerComplete);
  EXPECT_EQ(input.GetCapacity(), 0u);
  Request(frame);
  // One byte over the limit is refused by the declared length alone, without a byte of body.
  Add(input, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(CFrameHttp::kMaxContentLength + 1) + "\r\n\r\n");
  EXPECT_EQ(frame.ParseAnswer(input, nullptr), kAnswerFailed);
  EXPECT_LT(input.GetCapacity(), CFrameHttp::kMaxHeaderBlock);
}

// What the kernel says of the mapping that holds address: whether it may
// be backed by large pages ("1"), or empty when no mapping holds it.
std::string LargePagesEligible(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  // In this listing each mapping begins with a line holding its address range, followed by lines
  // of the form "Name: value" that belong to it.
  std::ifstream maps("/proc/self/smaps");
  bool inside = false;
  for (std::string line; std::getline(maps, line);) {
    unsigned long long low = 0, high = 0;
    // Both numbers match only on a range line. A field such as "AnonHugePages:" can yield one from
    // its leading A, but no dash follows it. The upper address is exclusive.
    if (std::sscanf(line.c_str(), "%llx-%llx ", &low, &high) == 2) {
      inside = low <= at && at < high;
    } else if (inside && line.rfind("THPeligible:", 0) == 0) {
      // The value stands after the last blank of the line. A kernel that writes no such field
      // leads to the empty result as well.
      return line.substr(line.find_last_of(" \t") + 1);
    }
  }
  return {};
}

TEST(HttpAnswer, TheRoomOfALargeBodyMayTakeLargePages) {
  std::ifstream policy("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  std::getline(policy, modes);
  // The kernel puts the active mode in brackets, as in "always [madvise] never". A missing file
  // leaves the text empty and also skips the test.
  if (modes.empty() || modes.find("[never]") != std::string::npos) GTEST_SKIP() << "no large pages here";
  // 8 MiB, so that with large pages of 2 MiB the page around the middle lies wholly inside the
  // room, wherever the room begins.
  const size_t body = 8u << 20;
  CProbeFrame frame;
  CBuffer input;
  Request(frame);
  Add(input, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body) + "\r\n\r\n");
  // The header block alone must be enough to reserve the room, since no byte of the body has been
  // fed yet.
  ASSERT_EQ(frame.ParseAnswer(input, nullptr), kAnswerPending);
  ASSERT_GE(input.GetCapacity(), body);
  // The middle of the room lies in a whole large page of it.
  EXPECT_EQ(LargePagesEligible(input.GetData() + body / 2), "1");
  Add(input, std::string(body, 'x'));
  ASSERT_EQ(frame.ParseAnswer(input, nullptr), kAnswerComplete);
  EXPECT_EQ(frame.content, std::string(body, 'x'));
}

TEST(HttpAnswer, AnEndlessHeaderBlockFailsAtItsCap) {
  CProbeFrame frame;
  CBuffer input;
  Request(frame);
  Add(input, "HTTP/1.1 200 OK\r\n");
  std::string line = "X-Filler: " + std::string(100, 'f') + "\r\n";
  int answer = kAnswerPending;
  size_t fed = 0;
  // Twice the cap bounds the loop: a parser without a limit would leave it still pending and fail
  // the check below.
  while (answer == kAnswerPending && fed < 2 * CFrameHttp::kMaxHeaderBlock) {
    Add(input, line);
    fed += line.size();
    answer = frame.ParseAnswer(input, nullptr);
    // The parser looks after each line of 112 bytes, so the input can exceed the cap by one line
    // at most.
    EXPECT_LE(input.GetLength(), CFrameHttp::kMaxHeaderBlock + line.size());
  }
  EXPECT_EQ(answer, kAnswerFailed);
  EXPECT_TRUE(input.IsEmpty());
}

TEST(HttpAnswer, OutputGoesToAnEmptyResultOnly) {
  // Writes the body to the output buffer, from which the framing fills the caller's result.
  class Echo : public CProbeFrame {
   public:
    void OnContent(CBuffer& buffer, VARIANT* result, LONG count) override {
      OutputBuffer().Append(buffer.GetData(), static_cast<ULONG>(count));
    }
  } frame;
  CBuffer input;
  Request(frame);
  Add(input, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
  CComVariant taken;
  // A result that already holds a value must not be overwritten.
  taken.vt = VT_UI4;
  taken.ulVal = 7;
  EXPECT_EQ(frame.ParseAnswer(input, &taken), kAnswerComplete);
  EXPECT_EQ(taken.vt, VT_UI4);
  CComVariant result;
  // The output held back by the occupied result is still there, and the next call with an empty
  // one delivers it.
  frame.ParseAnswer(input, &result);
  EXPECT_EQ(BytesOf(result), "ok");
}

TEST(HttpFind, IgnoresCaseAndStopsAtAZeroByte) {
  // The length of 24 includes the zero byte at index 18, so "json" lies inside the range but
  // behind that byte.
  std::string text("abc Content-TYPE x\0 json", 24);
  const char* begin = text.data();
  const char* end = begin + text.size();
  EXPECT_EQ(CFrameHttp::Find(begin, end, "content-type"), begin + 4);
  EXPECT_EQ(CFrameHttp::Find(begin, end, "json"), nullptr);
  // The "c" of "abc" at index 2 matches too, but the later one at index 4 wins.
  EXPECT_EQ(CFrameHttp::FindLast(begin, end, "C"), begin + 4);
  // The range ends after "abc C", and a match has to fit in it completely.
  EXPECT_EQ(CFrameHttp::Find(begin, begin + 5, "content"), nullptr);
}

}  // namespace
