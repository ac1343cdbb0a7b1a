// The data blocks of the REST frames, checked by jq (the blocks of one
// answer are concatenated JSON texts) and xmllint (the header lines as XML).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/atl/ccomvariant.h"
#include "platform/sys/clock.h"
#include "platform/sys/testing/temp_folder.h"
#include "protocols/http/frame_http_named_json.h"
#include "protocols/http/frame_http_rest.h"
#include "protocols/http/testing/peer_process.h"
#include "protocols/http/testing/variant_bytes.h"

using kelo::protocols::CBuffer;
using kelo::protocols::Complete;
using kelo::protocols::Failed;
using kelo::protocols::Sent;

namespace {

using namespace std::string_literals;
using kelo::http::CFrameHttpRest;
using kelo::http::CWorkingSetRest;
using kelo::http::kAnswerComplete;
using kelo::http::testing::BytesOf;
using kelo::http::kAnswerFailed;
using kelo::http::kAnswerPending;
using kelo::http::testing::RunCommand;
using kelo::sys::testing::TempFolder;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

class CIdentFrame : public CFrameHttpRest {
 public:
  explicit CIdentFrame(CWorkingSetRest* working_set) : CFrameHttpRest(working_set, 1) {}
  std::string GetPath() override { return "/api/ident"; }
  std::string GetBlockName() override { return "KeloDataIdent"; }
  DWORD FamilyTimeout(ULONG) override { return 1000; }
};

// What the parser receives for an answer given in reads, a call per read and
// further calls without bytes until the frame is done; when closed, the
// peer closes the connection after the last read.
std::string Blocks(kelo::http::CFrameHttp& frame, const std::vector<std::string>& reads, int* answer,
                   bool closed = false) {
  CComVariant request;
  frame.BuildRequest(&request);
  CBuffer input;
  std::string blocks;
  *answer = kAnswerPending;
  for (const std::string& read : reads) {
    input.Append(read.data(), static_cast<ULONG>(read.size()));
    for (int i = 0; i < 8 && *answer == kAnswerPending; ++i) {
      CComVariant result;
      *answer = frame.ParseAnswer(input, &result);
      blocks += BytesOf(result);
    }
  }
  if (closed && *answer == kAnswerPending) {
    frame.OnConnectionClosed();
    CComVariant result;
    *answer = frame.ParseAnswer(input, &result);
    blocks += BytesOf(result);
  }
  return blocks;
}

bool IsJsonSequence(const std::string& text, std::string* parsed = nullptr) {
  TempFolder folder;
  std::string path = (folder.path() / "blocks.json").string();
  std::ofstream(path, std::ios::binary) << text;
  return RunCommand("jq -c -s . '" + path + "' 2>&1", parsed) == 0;
}

class RestBlocks : public testing::Test {
 protected:
  CManagedObjectPtr<CWorkingSetRest> working_set_ = MakeManaged<CWorkingSetRest>();
};

TEST_F(RestBlocks, AJsonAnswerGivesAHeaderAndAContentBlock) {
  CIdentFrame frame(working_set_.Get());
  int answer = 0;
  std::string blocks = Blocks(frame,
      {"HTTP/1.1 200 OK\r\nContent-Type: application/vnd.zared.v1+json\r\nContent-Length: 13\r\n\r\n{\"Serial\":12}"},
      &answer);
  EXPECT_EQ(answer, kAnswerComplete);
  EXPECT_EQ(blocks,
            "{\n\"KeloDataIdentHeaders\":\n{\n\"CONTENT-LENGTH\":\"13\",\n\"CONTENT-TYPE\":\"application/vnd.zared.v1+json\","
            "\n\"RESULT\":\"200\"\n}\n}\n{\n\"KeloDataIdentContent\":\n{\"Serial\":12}}\n");
  std::string parsed;
  ASSERT_TRUE(IsJsonSequence(blocks, &parsed)) << parsed;
  EXPECT_NE(parsed.find("\"KeloDataIdentContent\":{\"Serial\":12}"), std::string::npos) << parsed;
}

TEST_F(RestBlocks, CompactBlocksCarryTheBodyAlone) {
  class CDevicesFrame : public CIdentFrame {
   public:
    using CIdentFrame::CIdentFrame;
    std::string GetBlockName() override { return "KeloDataDevices"; }
    bool CompactBlocks() override { return true; }
  };
  CDevicesFrame frame(working_set_.Get());
  int answer = 0;
  std::string blocks =
      Blocks(frame, {"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n[]"}, &answer);
  EXPECT_EQ(answer, kAnswerComplete);
  EXPECT_EQ(blocks, "{\"KeloDataDevices\":[]}");
  CDevicesFrame chunked(working_set_.Get());
  blocks = Blocks(chunked,
                  {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\n[1,\r\n", "2\r\n2]\r\n0\r\n\r\n"},
                  &answer);
  EXPECT_EQ(blocks, "{\"KeloDataDevices\":[1,2]}");
  EXPECT_TRUE(IsJsonSequence(blocks));
}

TEST_F(RestBlocks, ChunkedTextAndHostileHeadersStayWellFormed) {
  struct Case {
    const char* name;
    std::vector<std::string> reads;
  } cases[] = {
      {"chunked json",
       {"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n",
        "5\r\n[1,2,\r\n", "2\r\n3]\r\n0\r\n\r\n"}},
      {"chunked text", {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\n\"}{\r\n4\r\n\0\1\2\3\r\n0\r\n\r\n"s}},
      {"text with length", {"HTTP/1.1 500 Err\r\nContent-Type: text/plain\r\nContent-Length: 6\r\n\r\n\"},{\"x"}},
      {"hostile header",
       {"HTTP/1.1 200 OK\r\nX-Note: \"}}{\"KeloDataCycleContent\":{\r\nContent-Type: json\r\nContent-Length: 2\r\n\r\n{}"}},
      {"no content", {"HTTP/1.1 204 No Content\r\n\r\n"}},
  };
  for (const Case& c : cases) {
    CIdentFrame frame(working_set_.Get());
    int answer = 0;
    std::string blocks = Blocks(frame, c.reads, &answer);
    EXPECT_EQ(answer, kAnswerComplete) << c.name;
    std::string parsed;
    EXPECT_TRUE(IsJsonSequence(blocks, &parsed)) << c.name << "\n" << blocks << "\n" << parsed;
    EXPECT_EQ(parsed.find("KeloDataCycle\""), std::string::npos) << c.name;
  }
}

TEST_F(RestBlocks, AnAnswerCutShortGivesNoContentBlock) {
  const std::string json = "HTTP/1.1 200 OK\r\nContent-Type: json\r\n";
  struct Case {
    const char* name;
    std::vector<std::string> reads;
    bool compact;
  } cases[] = {
      {"bad chunk line", {json + "Transfer-Encoding: chunked\r\n\r\n2\r\n[1\r\n", "zz\r\n"}, false},
      {"closed before the last chunk", {json + "Transfer-Encoding: chunked\r\n\r\nb\r\n{\"Serial\":12\r\n"}, false},
      {"closed inside a chunk", {json + "Transfer-Encoding: chunked\r\n\r\ne\r\n{\"Serial\":12"}, false},
      {"closed before the length", {json + "Content-Length: 14\r\n\r\n{\"Serial\":12"}, false},
      {"compact, closed before the last chunk", {json + "Transfer-Encoding: chunked\r\n\r\n3\r\n[12\r\n"}, true},
  };
  class CCompactFrame : public CIdentFrame {
   public:
    using CIdentFrame::CIdentFrame;
    bool CompactBlocks() override { return true; }
  };
  for (const Case& c : cases) {
    CIdentFrame full(working_set_.Get());
    CCompactFrame compact(working_set_.Get());
    CFrameHttpRest& frame = c.compact ? static_cast<CFrameHttpRest&>(compact) : full;
    int answer = 0;
    std::string blocks = Blocks(frame, c.reads, &answer, true);
    EXPECT_EQ(answer, kAnswerFailed) << c.name;
    // A number cut off must not reach the parser as a smaller whole one.
    EXPECT_EQ(blocks.find("KeloDataIdentContent"), std::string::npos) << c.name << "\n" << blocks;
    EXPECT_EQ(blocks.find("12"), std::string::npos) << c.name << "\n" << blocks;
    EXPECT_TRUE(IsJsonSequence(blocks)) << c.name << "\n" << blocks;
    // The frame's next answer is whole again.
    blocks = Blocks(frame, {json + "Content-Length: 14\r\n\r\n{\"Serial\":123}"}, &answer);
    EXPECT_EQ(answer, kAnswerComplete) << c.name;
    EXPECT_NE(blocks.find("{\"Serial\":123}}"), std::string::npos) << c.name << "\n" << blocks;
  }

  kelo::sys::ManualClock clock(0xFFFFFF00ull, 133000000000000000ull);
  kelo::sys::ScopedClockOverride frozen(clock);
  auto frame = MakeManaged<CIdentFrame>(working_set_.Get());
  CBuffer input;
  CComVariant request, result;
  clock.Advance(1);
  ASSERT_EQ(frame->Step(input, &request, &result), frame.Get());
  ASSERT_EQ(request.vt, VT_ARRAY | VT_UI1);
  std::string partial = "HTTP/1.1 200 OK\r\nContent-Type: json\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n[1\r\n";
  input.Append(partial.data(), static_cast<ULONG>(partial.size()));
  std::string got;
  for (int i = 0; i < 3; ++i) {
    CComVariant out, piece;
    frame->Step(input, &out, &piece);
    got += BytesOf(piece);
  }
  // Past the tick wrap and the time-out: the chain drops the frame, and
  // the body it held never reaches the parser.
  clock.Advance(2000);
  CComVariant out, last;
  EXPECT_EQ(frame->Step(input, &out, &last), nullptr);
  got += BytesOf(last);
  EXPECT_EQ(got.find("Content"), std::string::npos) << got;
  EXPECT_TRUE(IsJsonSequence(got)) << got;
}

// The named-object frames (the Dürr and Vavevovizu families) hold a body
// back in the same way: one object for a whole chunked answer, none for an
// answer cut short.
TEST(NamedJsonBlocks, AWholeAnswerGivesOneObjectAndOneCutShortNone) {
  class CNamedFrame : public kelo::http::CFrameHttpNamedJson {
   public:
    std::string GetPath() override { return "/api/json/status"; }
    std::string GetHost() override { return "device"; }
    std::string GetBlockName() override { return "KeloDataStatus"; }
  };
  const std::string json = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
  const std::string chunked = json + "Transfer-Encoding: chunked\r\n\r\n";
  struct Case {
    const char* name;
    std::vector<std::string> reads;
    int answer;
    const char* blocks;
  } cases[] = {
      {"chunked, whole", {chunked + "c\r\n{\"Serial\":12\r\n", "2\r\n3}\r\n0\r\n\r\n"}, kAnswerComplete,
       "{\"KeloDataStatus\":{\"Serial\":123}}"},
      {"length, whole", {json + "Content-Length: 14\r\n\r\n{\"Serial\":123}"}, kAnswerComplete,
       "{\"KeloDataStatus\":{\"Serial\":123}}"},
      {"closed before the last chunk", {chunked + "c\r\n{\"Serial\":12\r\n"}, kAnswerFailed, ""},
      {"closed inside a chunk", {chunked + "e\r\n{\"Serial\":12"}, kAnswerFailed, ""},
      {"closed before the length", {json + "Content-Length: 14\r\n\r\n{\"Serial\":12"}, kAnswerFailed, ""},
      {"no body", {json + "Content-Length: 0\r\n\r\n"}, kAnswerComplete, ""},
  };
  CNamedFrame frame;
  for (const Case& c : cases) {
    int answer = 0;
    EXPECT_EQ(Blocks(frame, c.reads, &answer, true), c.blocks) << c.name;
    EXPECT_EQ(answer, c.answer) << c.name;
  }
}

TEST_F(RestBlocks, ARecordThatKeepsFailingForFiveMinutesIsSkipped) {
  class CWorkingSetCounting : public CWorkingSetRest {
   public:
    void OnRecordKeepsFailing() override { ++skipped; }
    int skipped = 0;
  };
  class CRecordFrame : public CIdentFrame {
   public:
    using CIdentFrame::CIdentFrame;
    bool ReportsRecord(ULONG) override { return true; }
  };
  kelo::sys::ManualClock clock(1000, 133000000000000000ull);
  kelo::sys::ScopedClockOverride frozen(clock);
  auto working_set = MakeManaged<CWorkingSetCounting>();
  // Held as the chain holds its frames: a step that stays answers the frame itself.
  auto frame = MakeManaged<CRecordFrame>(working_set.Get());
  for (int minute = 0; minute <= 5; ++minute) {
    EXPECT_EQ(frame->NextFrame(Failed), nullptr);
    EXPECT_EQ(working_set->skipped, minute == 5 ? 1 : 0) << minute;
    clock.Advance(60'000);
  }
  EXPECT_EQ(frame->NextFrame(Failed), nullptr);
  EXPECT_EQ(working_set->skipped, 1);
  frame->NextFrame(Complete);
  EXPECT_EQ(frame->NextFrame(Sent), frame.Get());
}

TEST_F(RestBlocks, HeaderLinesAsXmlAreWellFormed) {
  kelo::http::CHttpHeaders headers;
  std::string block = "HTTP/1.1 200 OK\r\nX-A&B: <b>&amp;\"'\r\n1st: x\r\nContent-Type: text/xml\r\n\r\n";
  headers.Parse(block.data(), block.size());
  TempFolder folder;
  std::string path = (folder.path() / "headers.xml").string();
  std::ofstream(path, std::ios::binary) << "<Headers>\n" << headers.ToXml() << "</Headers>\n";
  std::string output;
  EXPECT_EQ(RunCommand("xmllint --noout '" + path + "' 2>&1", &output), 0) << output << headers.ToXml();
}

}  // namespace
