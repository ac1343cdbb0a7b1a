// The record cutter on its own: what it waits for, what it drops, which
// hook a record reaches, and that a record is taken whole wherever the
// transport cut it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/framework/parse_data.h"
#include "parsers/framework/token.h"
#include "parsers/telegram_data/token_assembly_binary_cct.h"

using kelo::parsers::AsGeneric;
using kelo::parsers::CParseDataExt;
using kelo::parsers::CTelegramRecord;
using kelo::parsers::CTokenAssemblyBinaryCct;
using kelo::parsers::CTokenGeneric;
using kelo::parsers::CTokenPtr;
using kelo::parsers::CTokenValueText;
using kelo::parsers::tvkText;

namespace {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

// Each record becomes one text token: "u" or "p" for the hook it reached,
// the role, the up-time and the payload.
class CRecordingAssembly : public CTokenAssemblyBinaryCct {
 protected:
  void OnTelegramWithUpTime(const CTelegramRecord& record) override { Emit("u", record); }
  void OnTelegram(const CTelegramRecord& record) override {
    if (record.Role() == kSilentRole) return;
    Emit("p", record);
  }

 public:
  static constexpr BYTE kSilentRole = 9;

 private:
  void Emit(const std::string& hook, const CTelegramRecord& record) {
    const std::string payload(reinterpret_cast<const char*>(record.Payload()), record.PayloadLength());
    const std::string text =
        hook + std::to_string(record.Role()) + "@" + std::to_string(record.UpTime()) + ":" + payload;
    Data().EmitValue(CTokenValueText(text.c_str()), 0);
  }
};

std::string Record(BYTE role, BYTE kind, const std::string& payload) {
  const unsigned head = kind == CTelegramRecord::kHeadKindUpTime ? CTelegramRecord::kUpTimeHeadSize
                                                                  : CTelegramRecord::kPlainHeadSize;
  const unsigned length = head + static_cast<unsigned>(payload.size());
  std::string bytes = {'\xED', '\xFE', static_cast<char>(length & 0xFF), static_cast<char>(length >> 8),
                       static_cast<char>(role), static_cast<char>(kind)};
  if (kind == CTelegramRecord::kHeadKindUpTime) {
    // 0x0000000100000002: the high half must survive.
    bytes += std::string("\x02\x00\x00\x00\x01\x00\x00\x00", 8);
  }
  return bytes + payload;
}

// Token texts ("25" for a Nop) of the input handed in pieces of the given
// lengths (the rest in a last piece), asked for after every piece as the
// framework does.
std::vector<std::string> TokensOf(const std::string& input, const std::vector<std::size_t>& pieces = {}) {
  CManagedObjectPtr<CParseDataExt> data = MakeManaged<CParseDataExt>(MakeManaged<CRecordingAssembly>(), nullptr);
  std::vector<std::string> tokens;
  std::size_t at = 0;
  auto hand = [&](std::size_t count) {
    data->Append(reinterpret_cast<const BYTE*>(input.data() + at), static_cast<unsigned>(count));
    at += count;
    while (CTokenPtr token = data->NextToken(nullptr)) {
      CTokenGeneric* generic = AsGeneric(token);
      ASSERT_NE(generic, nullptr);
      const std::u16string text = generic->ByKind().GetText(tvkText);
      tokens.push_back(text.empty() ? "25" : std::string(text.begin(), text.end()));
    }
  };
  for (std::size_t piece : pieces) hand(piece);
  hand(input.size() - at);
  return tokens;
}

// What one call of the cutter consumes from the front of the bytes.
unsigned Consumed(const std::string& bytes) {
  CManagedObjectPtr<CRecordingAssembly> assembly = MakeManaged<CRecordingAssembly>();
  unsigned consumed = 0;
  assembly->NextToken(bytes.data(), static_cast<unsigned>(bytes.size()), consumed);
  return consumed;
}

TEST(TokenAssemblyBinaryCctTest, WhatTheFrontOfTheBufferGives) {
  const std::string record = Record(1, 0, std::string(14, 'x'));  // 20 bytes
  struct Case {
    const char* what;
    std::string bytes;
    unsigned consumed;
  };
  const Case cases[] = {
      {"three bytes wait", std::string("\xED\xFE\x14", 3), 0},
      {"a record not yet whole waits", record.substr(0, 12), 0},
      {"a whole record, no more", record + "\xED\xFE", 20},
      {"garbage up to the mark", std::string("\x00\x11\x22", 3) + record, 3},
      {"no mark at all", "abcdef", 6},
      {"a first mark byte at the end stays", std::string("abc\xED", 4), 3},
      {"length 0", std::string("\xED\xFE\x00\x00", 4) + record, 4},
      {"length 3", std::string("\xED\xFE\x03\x00\x01", 5) + record, 5},
      {"length 5", std::string("\xED\xFE\x05\x00\x01\x00", 6) + record, 6},
      {"an up-time head longer than its length", std::string("\xED\xFE\x0A\x00\x01\x01xxxx", 10) + record, 10},
  };
  for (const Case& c : cases) EXPECT_EQ(Consumed(c.bytes), c.consumed) << c.what;
}

TEST(TokenAssemblyBinaryCctTest, RecordsReachTheirHookWhereverTheyAreCut) {
  const std::string input = std::string("\x00\x11\x22", 3) + Record(1, 0, "a") + Record(2, 1, "b") +
                            Record(3, 2, "c\xED\xFE\x07\x01\x01\x02") + Record(4, 255, "") +
                            Record(CRecordingAssembly::kSilentRole, 0, "quiet") + std::string("zz\xED", 3) +
                            Record(5, 0, "e");
  const std::vector<std::string> expected = {
      "p1@0:a", "u2@4294967298:b", "p3@0:c\xED\xFE\x07\x01\x01\x02", "p4@0:", "25", "p5@0:e"};
  EXPECT_EQ(TokensOf(input), expected);
  EXPECT_EQ(TokensOf(input, std::vector<std::size_t>(input.size(), 1)), expected);
  for (std::size_t split = 1; split < input.size(); ++split) EXPECT_EQ(TokensOf(input, {split}), expected) << split;
}

}  // namespace
