// The Sirona records: their fields by device kind, the values a status
// derives (running, complete, stage, result, program), the message texts,
// and how the cutter takes records, waits only for a true record beginning
// and refuses lengths its type cannot have.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/sirona_generic/parse_data_sirona.h"
#include "parsers/sirona_generic/states_sirona.h"
#include "parsers/sirona_generic/tests/sirona_records.h"
#include "parsers/sirona_generic/token_sirona.h"

namespace kelo::parsers::sirona {

using kelo::corelib::CManagedObjectPtr;

namespace {

using namespace kelo::parsers::sirona::testing;

// The pointer borrows the string's buffer, so the record must outlive its use; the token
// constructors copy what they need.
const BYTE* Bytes(const std::string& record) { return reinterpret_cast<const BYTE*>(record.data()); }

// Each record is built by StatusRecord and read back through the token's getters. Serial 123456 is
// stored as the bytes 56, 34, 12 and read as 12 * 10000 + 34 * 100 + 56; kind 2 stores 0x0A0B0C as
// 0C, 0B, 0A and joins them by shifting.
TEST(SironaRecords, StatusFieldsByKind) {
  struct Case {
    Status status;
    std::uint32_t serial;
  } cases[] = {
      // Kinds 1 and 3 count the serial number in two-digit bytes, kind 2 in bytes.
      {{.kind = 1, .serial = 123456}, 123456},
      {{.kind = 3, .serial = 987654}, 987654},
      {{.kind = 2, .serial = 0x0A0B0C}, 0x0A0B0C},
  };
  for (const Case& c : cases) {
    Status s = c.status;
    // The two bytes of each reading differ, 05 47 here and 05 50 below, so swapping them would
    // show.
    s.reading1 = 0x0547;
    s.reading2 = 1360;
    s.counter = 31416;
    // The value needs five bytes, all different, so a cut to 32 bits or a wrong byte order would
    // fail.
    s.time = 0x0102030405ull;
    const std::string record = StatusRecord(s);
    // The constructor copies kStatusLength bytes without being told how many there are, so a
    // shorter record must stop the test here.
    ASSERT_EQ(record.size(), kStatusLength);
    const CTokenSironaStatus token(Bytes(record));
    SCOPED_TRACE(s.kind);
    EXPECT_EQ(token.GetDeviceKind(), s.kind);
    EXPECT_EQ(token.GetSerialNumber(), c.serial);
    EXPECT_EQ(token.GetCycleCounter(), 31416u);
    EXPECT_EQ(token.GetReading1(), 0x0547u);
    EXPECT_EQ(token.GetReading2(), 1360u);
    EXPECT_EQ(token.GetTime(), 0x0102030405ull);
    EXPECT_EQ(token.Samples().Items().at(kSensor01), 0x0547u);
    EXPECT_EQ(token.Samples().Items().at(kSensor02), 1360u);
  }
}

// The rows sit on the edges of the ranges. For kind 1, status 10 still runs and 11 is done; for
// kind 3, 11 and 132 run while 10 and 133 do not, and '>' stops inside that range. Kinds 2 and 3
// are complete whenever there is no error, even while running, so complete alone does not mean
// that a cycle has ended.
TEST(SironaRecords, StatusesGiveRunningCompleteStageAndResult) {
  struct Case {
    Status status;
    // The model matters to the kind 2 rows: 'C' stops model 2 but not model 1, and ';' does the
    // reverse.
    LONG model;
    bool running;
    bool complete;
    ULONG stage;
    const char* result;
  } cases[] = {
      {{.kind = 1, .status = 0}, -1, false, false, 3, "Erreur: 0"},
      {{.kind = 1, .status = 1}, -1, true, false, 6, "Erreur: 1"},
      {{.kind = 1, .status = 2}, -1, false, true, 3, "OK"},
      {{.kind = 1, .status = 3}, -1, true, false, 4, "Erreur: 3"},
      {{.kind = 1, .status = 5}, -1, true, false, 4, "Erreur: 5"},
      {{.kind = 1, .status = 6}, -1, true, false, 5, "Erreur: 6"},
      {{.kind = 1, .status = 7}, -1, true, false, 5, "Erreur: 7"},
      {{.kind = 1, .status = 8}, -1, true, false, 7, "Erreur: 8"},
      {{.kind = 1, .status = 10}, -1, true, false, 7, "Erreur: 10"},
      {{.kind = 1, .status = 11}, -1, false, true, 7, "OK"},
      {{.kind = 1, .status = 12}, -1, false, false, 7, "Arr\xEAt manuel"},
      {{.kind = 1, .status = 13}, -1, false, false, 7, "Cycle avort\xE9"},
      {{.kind = 1, .status = 14}, -1, false, false, 7, "Alarme"},
      {{.kind = 1, .status = 15}, -1, false, false, 7, "Panne de courant"},
      {{.kind = 1, .status = 16}, -1, false, false, 7, "ECOULEMENT LIBRE"},
      {{.kind = 1, .status = 17}, -1, false, false, 3, "Erreur: 17"},
      {{.kind = 2, .status = 'C'}, 2, false, true, 3, "OK"},
      {{.kind = 2, .status = 'C'}, 1, true, true, 3, "OK"},
      {{.kind = 2, .status = ';'}, 1, false, true, 3, "OK"},
      {{.kind = 2, .status = ';'}, 2, true, true, 3, "OK"},
      {{.kind = 3, .status = '>'}, 1, false, true, 3, "OK"},
      {{.kind = 3, .status = 10}, 1, false, true, 3, "OK"},
      {{.kind = 3, .status = 11}, 1, true, true, 3, "OK"},
      {{.kind = 3, .status = 132}, 1, true, true, 3, "OK"},
      {{.kind = 3, .status = 133}, 1, false, true, 3, "OK"},
      {{.kind = 3, .status = 'A', .error = 7}, 1, false, false, 3, "Erreur: 7"},
      {{.kind = 4, .status = 'A'}, 1, false, false, 3, ""},
  };
  for (const Case& c : cases) {
    const std::string record = StatusRecord(c.status.kind == 4 ? Status{.kind = 1, .status = c.status.status}
                                                               : c.status);
    std::string bytes = record;
    // Byte 13 is the device kind. For kinds 1 to 3 this writes the value already there; for kind 4
    // it turns a kind 1 record into one of an unknown kind, which must give an empty result text.
    bytes[13] = static_cast<char>(c.status.kind);
    const CTokenSironaStatus token(Bytes(bytes));
    SCOPED_TRACE(::testing::Message() << "kind " << c.status.kind << " status " << c.status.status << " model "
                                    << c.model);
    EXPECT_EQ(IsRunning(token, c.model), c.running);
    EXPECT_EQ(IsComplete(token), c.complete);
    EXPECT_EQ(StageOf(token), c.stage);
    EXPECT_EQ(ResultText(token), c.result);
  }
}

// Status 1 gives T1 even with the program and variant that otherwise mean S3, and the test2 flag
// gives T2 where program 0 alone gives P1. For program 3 the upper four bits of the variant plus
// one give the S number: 0x25 is S3 and 0x4F is S5, but 0x50 falls back to both bytes in decimal.
TEST(SironaRecords, ProgramNames) {
  struct Case {
    Status status;
    const char* name;
  } cases[] = {
      {{.status = 1, .program = 3, .variant = 0x25}, "T1"},
      {{.status = 3, .program = 0, .test2 = true}, "T2"},
      {{.status = 3, .program = 0}, "P1"},
      {{.status = 3, .program = 0xF2}, "P3"},
      {{.status = 3, .program = 3, .variant = 0x05}, "S1"},
      {{.status = 3, .program = 3, .variant = 0x25}, "S3"},
      {{.status = 3, .program = 3, .variant = 0x4F}, "S5"},
      {{.status = 3, .program = 3, .variant = 0x50}, "Programme 3-80"},
      {{.status = 3, .program = 0x17, .variant = 0x25}, "Programme 23-37"},
  };
  for (const auto& c : cases) {
    const std::string record = StatusRecord(c.status);
    EXPECT_EQ(ProgramName(CTokenSironaStatus(Bytes(record))), c.name) << c.name;
  }
}

TEST(SironaRecords, MessageTexts) {
  const std::string text = MessageRecord(kTextMessage, "A\nB");
  const CTokenSironaMessage printout(Bytes(text), static_cast<unsigned>(text.size()), kTypeTextMessage);
  EXPECT_EQ(printout.GetText(), "A\r\nB");
  EXPECT_FALSE(printout.EndsLine());
  const std::string line = MessageRecord(kLineMessage, "E12\n;");
  const CTokenSironaMessage message(Bytes(line), static_cast<unsigned>(line.size()), kTypeLineMessage);
  EXPECT_EQ(message.GetText(), "E12\n") << "the last byte is no text, LF stays";
  EXPECT_TRUE(message.EndsLine());
  // The unit length covers the whole record, 13 bytes of head and 5 of run, although only 4 bytes
  // are text.
  EXPECT_EQ(message.GetUnitLength(), line.size());
  // The explicit size keeps the NULs, at which a plain literal would end. The second one goes as
  // the last byte of a type 3 record, the first because NULs are skipped.
  const std::string raw = MessageRecord(kLineMessage, std::string("\x06\0\x15\0", 4));
  EXPECT_EQ(CTokenSironaMessage(Bytes(raw), static_cast<unsigned>(raw.size()), kTypeLineMessage).GetText(),
            "\x06\x15");
}

// Token kinds in the order they were taken, and the bytes still buffered after the last piece.
struct Cut {
  std::vector<int> kinds;
  unsigned left = 0;
};

// Feeds the pieces one after the other, cutting all tokens after each.
Cut CutAll(const std::vector<std::string>& pieces) {
  CManagedObjectPtr<CParseDataSirona> data(new CParseDataSirona());
  Cut cut;
  for (const std::string& piece : pieces) {
    data->Append(Bytes(piece), static_cast<unsigned>(piece.size()));
    // The bound turns a token that consumes nothing into a failed comparison instead of an endless
    // loop.
    for (int guard = 0; guard < 1000; ++guard) {
      CTokenPtr token = data->NextToken(nullptr);
      if (!token) break;
      cut.kinds.push_back(token->GetKind());
    }
  }
  cut.left = data->GetLength();
  return cut;
}

// Every length a record's type cannot have is refused at once, the bytes
// up to the next magic are dropped and the good record behind is taken;
// a head is judged only once its type byte is buffered, and a message
// longer than what is buffered waits for the rest without reading beyond.
TEST(SironaRecords, BadLengthsAreRefusedAndTheNextRecordIsTaken) {
  const std::string good = StatusRecord({.status = 3});
  // This makes 103 bytes, so a cut at 50 leaves the head readable and the text incomplete.
  const std::string message = MessageRecord(kLineMessage, std::string(90, 'x'));
  // Head takes the body size apart from the stated length, so a row can state 65535 and supply 100
  // bytes; the good record behind must still be taken without waiting for the rest. One garbage
  // literal is split before its "a", which would otherwise be read as another hex digit of \xED.
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
    std::vector<int> kinds;
    unsigned left;
  } cases[] = {
      {"L = 0, status", {Head(0, 0, 40) + good}, {kKindStatus}, 0},
      {"L = 0, message", {Head(0, 3, 0) + good}, {kKindStatus}, 0},
      {"L = 1", {Head(1, 4, 0) + good}, {kKindStatus}, 0},
      {"L = 4", {Head(4, 3, 0) + good}, {kKindStatus}, 0},
      {"L = 12, type 4", {Head(12, 4, 7) + good}, {kKindStatus}, 0},
      {"L = 13, type 3", {Head(13, 3, 8) + good}, {kKindStatus}, 0},
      {"L = 13, status", {Head(13, 1, 8) + good}, {kKindStatus}, 0},
      {"L = 36, status", {Head(36, 2, 31) + good}, {kKindStatus}, 0},
      {"L = 38, status", {Head(38, 0, 33) + good}, {kKindStatus}, 0},
      {"L = 65535, status", {Head(0xFFFF, 1, 100) + good}, {kKindStatus}, 0},
      {"type 5", {Head(37, 5, 32) + good}, {kKindStatus}, 0},
      {"L = 13, type 4, empty text", {Head(13, 4, 8) + good}, {kKindMessage, kKindStatus}, 0},
      {"four bytes of a head wait", {good.substr(0, 4)}, {}, 4},
      {"a lone ED after garbage waits", {"xyz\xED"}, {}, 1},
      {"garbage without a magic is cleared", {"xyz\xFE\xED" "a"}, {}, 0},
      {"L beyond the buffer waits", {message.substr(0, 50)}, {}, 50},
      {"and takes the rest", {message.substr(0, 50), message.substr(50) + good}, {kKindMessage, kKindStatus}, 0},
      {"split magic", {"\xED", good.substr(1)}, {kKindStatus}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Cut cut = CutAll(c.pieces);
    EXPECT_EQ(cut.kinds, c.kinds);
    // The bytes left tell a wait from a refusal: neither gives a token, but a waiting beginning
    // stays buffered.
    EXPECT_EQ(cut.left, c.left);
  }  // Every length below each type's smallest record, however many bytes follow.
  // Lengths run up to 36 for status types, 13 for type 3 and 12 for type 4. The body alone has as
  // many bytes as the length states, so the record is never short of data and only the length
  // check can refuse it.
  for (unsigned type = 0; type <= kTypeTextMessage; ++type) {
    for (unsigned length = 0; length < SmallestRecordOf(static_cast<BYTE>(type)); ++length) {
      SCOPED_TRACE(::testing::Message() << "type " << type << " L = " << length);
      const Cut cut = CutAll({Head(length, type, length) + good});
      EXPECT_EQ(cut.kinds, std::vector<int>{kKindStatus});
      EXPECT_EQ(cut.left, 0u);
    }
  }
}

}  // namespace
}  // namespace kelo::parsers::sirona
