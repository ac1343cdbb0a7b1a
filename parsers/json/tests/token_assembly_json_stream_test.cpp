/*
 * Feeds JSON text to a recording subclass of CTokenAssemblyJsonStream and compares the calls it
 * receives and the tokens it gives with fixed expectations. Deliver passes one piece of the stream
 * in and drains the token queue, while OnOpen, OnValue and OnClose turn each value into a line of
 * text. The tests cover naming, cuts at every position, the Nop answer and the run under
 * CParseDataExt.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "parsers/framework/parse_data.h"
#include "parsers/framework/token.h"
#include "parsers/json/token_assembly_json_stream.h"

using kelo::parsers::CParseDataExt;
using kelo::parsers::CTokenGeneric;
using kelo::parsers::CTokenPtr;
using kelo::parsers::tvkCycleCounter;
using kelo::parsers::tvkNop;

namespace {

using namespace kelo::parsers::json;
using kelo::corelib::CManagedObjectPtr;

// A missing name shows as "-". The assembly passes an empty string as the name of an array
// element, so the expected lists also rely on GetName answering null for that. Reals print with
// six decimals: 1e3 becomes 1000.000000.
std::string Describe(const char* what, const CJsonValue& value) {
  std::string text = std::string(what) + " " + std::to_string(value.GetType()) + " " +
                     (value.GetName() != nullptr ? value.GetName() : "-");
  switch (value.GetType()) {
    case JSON_STRING:
      text += " '" + std::string(value.GetText()) + "'";
      break;
    case JSON_INT:
    case JSON_BOOL:
      text += " " + std::to_string(value.GetInteger());
      break;
    case JSON_FLOAT:
      text += " " + std::to_string(value.GetReal());
      break;
    default:
      break;
  }
  return text;
}

// Records every call; a value named "emit" queues a token.
class CRecordingAssembly : public CTokenAssemblyJsonStream {
 public:
  CRecordingAssembly() { GetReader().SetOptions(JsonStreamingParser::kOptionRawBytes); }

  bool OnOpen(const CJsonValue& value) override {
    calls.push_back(Describe("open", value));
    return true;
  }
  bool OnValue(const CJsonValue& value) override {
    calls.push_back(Describe("value", value));
    // The null test must come first, because a string_view cannot be built from a null pointer.
    if (value.GetName() != nullptr && std::string_view(value.GetName()) == "emit") EmitULong(tvkCycleCounter, 1);
    return true;
  }
  bool OnClose(const CJsonValue& value) override {
    calls.push_back(Describe("close", value));
    return true;
  }

  // Feeds one delivery and answers the tokens it gave.
  std::vector<CTokenPtr> Deliver(std::string_view bytes) {
    std::vector<CTokenPtr> tokens;
    unsigned consumed = 0;
    CTokenPtr token = NextToken(bytes.data(), static_cast<unsigned>(bytes.size()), consumed);
    EXPECT_EQ(consumed, bytes.size());
    // NextToken hands out one token only. The rest must be popped here, or they would come out
    // first at the next delivery and be taken for its own.
    for (; token; token = PopToken()) tokens.push_back(token);
    return tokens;
  }

  std::vector<std::string> calls;
};

bool IsNop(const CTokenPtr& token) {
  auto* generic = dynamic_cast<CTokenGeneric*>(token.Get());
  if (generic == nullptr) return false;
  // The kind alone is not enough: the value must also be a boolean and false, as the assembly
  // emits it.
  const VARIANT* nop = generic->ByKind().Find(tvkNop);
  return nop != nullptr && nop->vt == VT_BOOL && nop->boolVal == VARIANT_FALSE;
}

TEST(TokenAssemblyJsonStreamTest, NamesEachContainerByItsKey) {
  CRecordingAssembly assembly;
  assembly.Deliver(R"({"A":{"b":1},"c":[null,"t\u00e9",1.5,1e3,1E3,12,true,{}]})");
  // The number after the verb is the value's type. A close repeats the name given at the open, the
  // escaped letter arrives as the single byte E9, and 1e3 counts as a float for its exponent
  // although its value is whole.
  EXPECT_EQ(assembly.calls, (std::vector<std::string>{
                                "open 8 -", "open 2 -", "open 2 A", "value 5 b 1", "close 2 A", "open 3 c",
                                "value 1 -", "value 4 - 't\xE9'", "value 6 - 1.500000", "value 6 - 1000.000000",
                                "value 6 - 1000.000000", "value 5 - 12", "value 7 - 1", "open 2 -", "close 2 -",
                                "close 3 c", "close 2 -", "close 8 -"}));
}

// Cut into pieces anywhere (inside keys, strings, escapes, numbers,
// literals, between two documents), the document gives the calls it gives
// whole.
TEST(TokenAssemblyJsonStreamTest, PiecesGiveTheCallsOfTheWhole) {
  const std::string stream =
      "{\"key\":\"va\\\"l\\u00e9\",\"n\":-12.5e+3,\"list\":[true,false,null,{\"x\":[]}],\"raw\":\"\xC3\xA9\"}"
      "\r\n[1,\"two\",{\"three\":3}]";
  CRecordingAssembly whole;
  whole.Deliver(stream);
  // Both ends are checked first, because the comparisons below would also agree if every run
  // stopped at the same early point.
  ASSERT_EQ(whole.calls.front(), "open 8 -");
  ASSERT_EQ(whole.calls.back(), "close 8 -");

  CRecordingAssembly bytes;
  for (char c : stream) bytes.Deliver(std::string_view(&c, 1));
  EXPECT_EQ(bytes.calls, whole.calls);

  // Cuts run from 1 to size - 1, so neither piece is empty.
  for (std::size_t cut = 1; cut < stream.size(); ++cut) {
    CRecordingAssembly split;
    split.Deliver(std::string_view(stream).substr(0, cut));
    split.Deliver(std::string_view(stream).substr(cut));
    ASSERT_EQ(split.calls, whole.calls) << "cut at " << cut;
  }
}

TEST(TokenAssemblyJsonStreamTest, EveryDeliveryReachesTheStateEngine) {
  struct Case {
    const char* delivery;
    std::size_t tokens;
    bool nop;
  } cases[] = {
      {"   ", 1, true},
      {"{\"ha", 1, true},
      {"garbage", 1, true},
      {"{\"emit\":5}", 1, false},
      {"[{\"emit\":1},{\"emit\":2}]", 2, false},
  };
  for (const Case& c : cases) {
    CRecordingAssembly assembly;
    std::vector<CTokenPtr> tokens = assembly.Deliver(c.delivery);
    // This has to be an ASSERT, since front() below needs at least one token.
    ASSERT_EQ(tokens.size(), c.tokens) << c.delivery;
    EXPECT_EQ(IsNop(tokens.front()), c.nop) << c.delivery;
  }
}

// Through the framework's parse data: the bytes are taken once, the tokens
// come out one by one, and then there are none.
TEST(TokenAssemblyJsonStreamTest, RunsUnderTheParseData) {
  CManagedObjectPtr<CRecordingAssembly> assembly(new CRecordingAssembly);
  CManagedObjectPtr<CParseDataExt> data(new CParseDataExt(assembly.Get(), nullptr));
  const std::string json = "[{\"emit\":1},{\"emit\":2}]";
  ASSERT_TRUE(data->Append(reinterpret_cast<const BYTE*>(json.data()), static_cast<unsigned>(json.size())));
  std::size_t tokens = 0;
  while (data->NextToken(nullptr)) ++tokens;
  // No Nop joins the two emitted tokens: the assembly adds one only to a delivery that queued
  // nothing, and a call with null data just pops.
  EXPECT_EQ(tokens, 2u);
  EXPECT_EQ(data->GetLength(), 0u);
  EXPECT_FALSE(data->NextToken(nullptr));
}

}  // namespace
