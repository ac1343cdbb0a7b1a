// For the OPC UA parsers' tests: Read responses composed as a device's
// server would answer them, one DataValue per variable of the parser's
// list, written by the node model's encoder.
//
//   std::string bytes = ReadResponseBytes({Bool(true), UInt(4711), Bad(), Text("Hero 65")});
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/corelib/opcua/codec.h"
#include "platform/corelib/opcua/message_builder.h"
#include "parsers/framework/token.h"
#include "parsers/framework/token_assembly.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/golden_record.h"
#include "parsers/regex_module/testing/line_tokens.h"

namespace kelo::parsers::opcua::testing {

// One result: a factory of its DataValue, so that a list of them can be
// written as a braced list.
struct Result {
  std::unique_ptr<kelo::opcua::Node> (*make)(const Result&);
  kelo::opcua::BuiltIn type = kelo::opcua::BuiltIn::kNull;
  std::uint64_t bits = 0;
  float reading = 0;
  std::string text;
  std::uint32_t status = 0;
};

inline std::unique_ptr<kelo::opcua::Node> MakeScalarResult(const Result& r) {
  using kelo::opcua::BuiltIn;
  using kelo::opcua::Node;
  std::unique_ptr<Node> data;
  if (r.type == BuiltIn::kFloat) {
    data = Node::Float(r.reading);
  } else if (r.type == BuiltIn::kString) {
    data = Node::Bytes(BuiltIn::kString, r.text);
  } else {
    data = Node::Scalar(r.type, r.bits);
  }
  return kelo::opcua::MakeDataValue({kelo::opcua::MakeVariant(std::move(data))});
}

inline std::unique_ptr<kelo::opcua::Node> MakeStatusResult(const Result& r) {
  return kelo::opcua::MakeDataValue({nullptr, r.status});
}

inline Result Bool(bool value) { return {MakeScalarResult, kelo::opcua::BuiltIn::kBoolean, value ? 1u : 0u}; }
inline Result UInt(std::uint32_t value) { return {MakeScalarResult, kelo::opcua::BuiltIn::kUInt32, value}; }
inline Result Int16(std::int16_t value) {
  return {MakeScalarResult, kelo::opcua::BuiltIn::kInt16, static_cast<std::uint16_t>(value)};
}
inline Result Float(float value) { return {MakeScalarResult, kelo::opcua::BuiltIn::kFloat, 0, value}; }
inline Result Text(std::string value) {
  return {MakeScalarResult, kelo::opcua::BuiltIn::kString, 0, 0, std::move(value)};
}
inline std::unique_ptr<kelo::opcua::Node> MakeEmptyResult(const Result&) { return kelo::opcua::MakeDataValue({}); }
// A DataValue without value or status (one byte on the wire).
inline Result Empty() { return {MakeEmptyResult}; }
// A value the server could not read.
inline Result Bad(std::uint32_t status = 0x80340000u) { return {MakeStatusResult, {}, 0, 0, {}, status}; }

inline std::string ReadResponseBytes(const std::vector<Result>& results, std::uint32_t request = 1) {
  std::vector<std::unique_ptr<kelo::opcua::Node>> values;
  for (const Result& result : results) values.push_back(result.make(result));
  kelo::opcua::SecureMessageIds ids;
  ids.sequence_number = request;
  ids.request_id = request;
  return kelo::opcua::EncodeMessage(*kelo::opcua::MakeReadResponse(ids, 0, std::move(values)));
}

// The tokens one message gives an assembly, described as
// "kind=value ..." (line_tokens.h); the message must be consumed whole.
inline std::vector<std::string> TokensOf(CTokenAssembly& assembly, const std::string& bytes, bool* whole = nullptr) {
  std::vector<std::string> out;
  unsigned consumed = 0;
  CTokenPtr token = assembly.NextToken(bytes.data(), static_cast<unsigned>(bytes.size()), consumed);
  if (whole != nullptr) *whole = consumed == bytes.size();
  for (; token; token = assembly.PopToken()) out.push_back(kelo::parsers::regex::testing::Describe(token.Get()));
  return out;
}

// A sequence of responses against its golden record (golden/<name>.dump
// in the folder), fed whole, byte by byte and, with every_split, split at
// every byte; its bytes are committed as fixtures/<name>.bin, which must be
// what the encoder writes (KELO_UPDATE_GOLDEN rewrites both). The records,
// joined as ExpectGoldenHoweverCut gives them.
struct GoldenSequence {
  kelo::parsers::testing::ParserFactory factory;
  std::string folder;
  std::string name;
  std::string bytes;
  kelo::parsers::testing::RecordPreparer prepare;
  std::size_t records = 1;
  bool every_split = true;
};

inline std::string ExpectGoldenSequence(const GoldenSequence& sequence) {
  const std::string fixture_path = sequence.folder + "fixtures/" + sequence.name + ".bin";
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(fixture_path, std::ios::binary) << sequence.bytes;
  const std::string fixture = kelo::parsers::testing::ReadFixture(fixture_path);
  EXPECT_EQ(fixture, sequence.bytes) << sequence.name << ": the committed fixture is what the encoder writes";
  kelo::parsers::regex::testing::GoldenCase golden{sequence.factory, fixture,
                                                   sequence.folder + "golden/" + sequence.name + ".dump", 0,
                                                   sequence.prepare};
  golden.records = sequence.records;
  golden.every_split = sequence.every_split;
  return kelo::parsers::regex::testing::ExpectGoldenHoweverCut(golden);
}

}  // namespace kelo::parsers::opcua::testing
