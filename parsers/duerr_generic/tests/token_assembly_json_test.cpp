// The object assembly behind the framework's parse data: how objects are
// cut out of the bytes however they arrive, what is dropped and when, and
// the walk of the tree in document order without recursion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/duerr_generic/token_assembly_json.h"
#include "parsers/framework/parse_data.h"
#include "parsers/framework/token.h"
#include "parsers/framework/token_value_kind.h"

namespace kelo::parsers::duerr {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// Writes every call of the walk as "o name", "v name=text", "c name".
class CRecordingAssembly : public CTokenAssemblyJson {
 public:
  explicit CRecordingAssembly(std::size_t bound) : CTokenAssemblyJson(nullptr, bound) {}
  void OnOpen(const json::JsonNode& node) override { calls += "o " + Name(node) + ";"; }
  void OnValue(const json::JsonNode& node) override {
    calls += "v " + Name(node) + "=" + ValueText(node) + ";";
    EmitBool(tvkRunning, true);
  }
  void OnClose(const json::JsonNode& node) override { calls += "c " + Name(node) + ";"; }

  std::string calls;

 private:
  static std::string Name(const json::JsonNode& node) { return node.name != nullptr ? node.name : ""; }
};

struct Pipeline {
  explicit Pipeline(std::size_t bound = 4096)
      : assembly(MakeManaged<CRecordingAssembly>(bound)), data(MakeManaged<CParseDataExt>(assembly.Get(), nullptr)) {}

  // Hands the pieces in one by one; answers the tokens of each, as
  // "R" (a value the subclass queued) or "N" (the Nop token).
  std::vector<std::string> Feed(const std::vector<std::string>& pieces) {
    std::vector<std::string> tokens;
    for (const std::string& piece : pieces) {
      data->Append(reinterpret_cast<const BYTE*>(piece.data()), static_cast<unsigned>(piece.size()));
      std::string kinds;
      for (CTokenPtr token = data->NextToken(nullptr); token; token = data->NextToken(nullptr)) {
        CTokenGeneric* generic = dynamic_cast<CTokenGeneric*>(token.Get());
        kinds += generic != nullptr && generic->ByKind().Find(tvkNop) != nullptr ? "N" : "R";
      }
      tokens.push_back(kinds);
    }
    return tokens;
  }
  unsigned Held() const { return data->GetLength(); }

  CManagedObjectPtr<CRecordingAssembly> assembly;
  CManagedObjectPtr<CParseDataExt> data;
};

struct CutCase {
  const char* what;
  std::vector<std::string> pieces;
  std::string calls;
  std::vector<std::string> tokens;  // per piece
  unsigned held;                    // bytes left waiting
};

TEST(TokenAssemblyJson, ObjectsAreCutByTheirBracesOutsideStrings) {
  const std::vector<CutCase> cases = {
      {"one object", {"{\"a\":1}"}, "o ;v a=1;c ;", {"R"}, 0},
      {"two objects in one delivery", {"{\"a\":1}{\"b\":2}"}, "o ;v a=1;c ;o ;v b=2;c ;", {"RR"}, 0},
      {"an object over two deliveries", {"{\"a\":", "\"x\"}"}, "o ;v a=x;c ;", {"N", "R"}, 0},
      {"a brace inside a string closes nothing", {"{\"a\":\"x}y{\"}"}, "o ;v a=x}y{;c ;", {"R"}, 0},
      {"an escaped quote keeps the string open", {"{\"a\":\"q\\\"}\"}"}, "o ;v a=q\"};c ;", {"R"}, 0},
      {"a stray brace is dropped at once", {"}{\"a\":1}"}, "o ;v a=1;c ;", {"R"}, 0},
      {"text between objects is dropped", {"{\"a\":1}\r\nxx", "{\"b\":2}"}, "o ;v a=1;c ;o ;v b=2;c ;", {"R", "R"}, 0},
      {"bytes without a brace are dropped whole", {std::string(5000, 'x')}, "", {""}, 0},
      {"an open object waits", {"{\"a\":[1,"}, "", {"N"}, 8},
      {"nested containers", {"{\"s\":{\"l\":[1,{\"k\":true}]}}"},
       "o ;o s;o l;v =1;o ;v k=true;c ;c l;c s;c ;", {"RR"}, 0},
  };
  for (const CutCase& c : cases) {
    Pipeline pipeline;
    EXPECT_EQ(pipeline.Feed(c.pieces), c.tokens) << c.what;
    EXPECT_EQ(pipeline.assembly->calls, c.calls) << c.what;
    EXPECT_EQ(pipeline.Held(), c.held) << c.what;
  }
}

TEST(TokenAssemblyJson, ABrokenObjectIsDroppedWholeWithALogLine) {
  Pipeline pipeline;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(pipeline.Feed({"{\"a\":1,\"b\":tru}", "{\"c\":3}"}), (std::vector<std::string>{"N", "R"}));
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("JSON object of 15 bytes dropped"), std::string::npos) << log;
  EXPECT_EQ(pipeline.assembly->calls, "o ;v c=3;c ;") << "nothing of the broken object is walked";
}

TEST(TokenAssemblyJson, AnObjectOpenBeyondTheBoundGivesWayToTheNextOne) {
  // A reply cut short, then a whole one: once the open text passes the
  // bound, the search starts again inside it and finds the whole reply.
  Pipeline pipeline(64);
  ::testing::internal::CaptureStderr();
  pipeline.Feed({"{\"cut\":\"" + std::string(40, 'x'), "{\"a\":1}", std::string(30, ' ')});
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("open beyond 64 bytes"), std::string::npos) << log;
  EXPECT_EQ(pipeline.assembly->calls, "o ;v a=1;c ;");
  EXPECT_EQ(pipeline.Held(), 0u);
}

TEST(TokenAssemblyJson, InputThatNeverClosesAnObjectStaysWithinTheBound) {
  // Every byte opens an object: the search starts again at each of them
  // for a while, then the older half goes at once.
  Pipeline pipeline(1024);
  ::testing::internal::CaptureStderr();
  for (int piece = 0; piece < 64; ++piece) pipeline.Feed({std::string(4096, '{')});
  pipeline.Feed({std::string(1024, '}') + "{\"a\":1}"});
  ::testing::internal::GetCapturedStderr();
  EXPECT_LE(pipeline.Held(), 1024u);
  EXPECT_NE(pipeline.assembly->calls.find("o ;v a=1;c ;"), std::string::npos) << "the object behind is read";
}

TEST(TokenAssemblyJson, ADeepTreeIsWalkedWithoutRecursion) {
  // As deep as the tree reader takes: every container opens and closes.
  constexpr int kDepth = 250;
  std::string text;
  for (int i = 0; i < kDepth; ++i) text += "{\"k\":";
  text += "7";
  text += std::string(kDepth, '}');
  Pipeline pipeline(1 << 16);
  EXPECT_EQ(pipeline.Feed({text}), (std::vector<std::string>{"R"}));
  std::string expected = "o ;";
  for (int i = 1; i < kDepth; ++i) expected += "o k;";
  expected += "v k=7;";
  for (int i = 1; i < kDepth; ++i) expected += "c k;";
  expected += "c ;";
  EXPECT_EQ(pipeline.assembly->calls, expected);
}

TEST(TokenAssemblyJson, NumbersAndLiteralsReadAsTheDeviceWroteThem) {
  Pipeline pipeline;
  pipeline.Feed({"{\"i\":-12,\"f\":134.2,\"b\":false,\"n\":null,\"s\":\"\\u00e9\"}"});
  EXPECT_EQ(pipeline.assembly->calls, "o ;v i=-12;v f=134.2;v b=false;v n=;v s=\xc3\xa9;c ;");
}

}  // namespace
}  // namespace kelo::parsers::duerr
