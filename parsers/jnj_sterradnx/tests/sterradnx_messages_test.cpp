// The Sterrad NX message framing and records: the tokens a byte stream
// gives, the refused headers and records, the framing starting again after
// a cut, and what measurement and text records read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/jnj_sterradnx/jnj_sterradnx_family.h"
#include "parsers/jnj_sterradnx/parse_data_sterradnx.h"
#include "parsers/jnj_sterradnx/tests/sterradnx_messages.h"
#include "parsers/jnj_sterradnx/token_sterradnx.h"

namespace kelo::parsers::sterradnx {
namespace {

using namespace kelo::parsers::sterradnx::testing;

const Readings kReadings = {101, 102, 103, 104, 105, 106, 107, 108, 109};

// "S<kind>" for a token, "x" for an invalid data token.
std::vector<std::string> Tokens(CParseDataSterradNx& data, const std::string& bytes) {
  data.Append(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<unsigned>(bytes.size()));
  std::vector<std::string> kinds;
  while (CTokenPtr token = data.NextToken(nullptr)) {
    kinds.push_back(token->IsValid() ? std::to_string(token->GetKind()) : "x");
  }
  return kinds;
}

std::vector<std::string> Tokens(const std::string& bytes) {
  CParseDataSterradNx data;
  return Tokens(data, bytes);
}

using Kinds = std::vector<std::string>;

TEST(SterradNxMessages, FramingGivesStartRecordsAndEnd) {
  const std::string measurement = Measurement(1, 7, 1700000000, kReadings);
  ASSERT_EQ(measurement.size(), 56u);
  const std::string message = Message(measurement);
  ASSERT_EQ(message.size(), 70u);
  const std::string next = Message(NumberRecord('I', 3, 1));
  struct Case {
    const char* name;
    std::string bytes;
    Kinds kinds;
  } cases[] = {
      {"total 70 with one measurement", message, {"1", "2", "3"}},
      {"garbage before the header", std::string("\x01NxE\xFFN", 6) + message, {"1", "2", "3"}},
      {"no records", Message(""), {"1", "3"}},
      {"unknown class skipped by its length", Message(Record('Z', 1, "abcd") + NumberRecord('I', 1, 5)),
       {"1", "x", "2", "3"}},
      {"measurement of 40 bytes refused", Message(Record('O', 1, std::string(28, '\x7F'))), {"1", "x", "3"}},
      {"measurement of type 3 refused", Message(Record('O', 3, std::string(44, '\0'))), {"1", "x", "3"}},
      {"'P' 5 counts three bytes a unit", Message(Record('P', 5, std::string(6, 'p'), 2)), {"1", "2", "3"}},
      // Between records; inside a record the header is taken for the
      // record's bytes until the time-out gives the message up.
      {"a new header cuts the message", Message(NumberRecord('I', 1, 5) + measurement).substr(0, 26) + next,
       {"1", "2", "1", "2", "3"}},
      {"a record past the message's end", MessageWithTotal(30, measurement) + next, {"1", "4", "1", "2", "3"}},
      // Below 14 bytes a header and trailer do not fit: the header is
      // refused and the walk finds the next one.
      {"total 0", MessageWithTotal(0, "") + next, {"1", "2", "3"}},
      {"total 3", MessageWithTotal(3, "") + next, {"1", "2", "3"}},
      {"total 13", MessageWithTotal(13, "") + next, {"1", "2", "3"}},
      {"total beyond the longest message", MessageWithTotal(kLongestMessage + 1, measurement) + next, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Tokens(c.bytes), c.kinds);
  }
}

TEST(SterradNxMessages, PiecesAndResetsKeepTheFraming) {
  const std::string message = Message(NumberRecord('I', 1, 42) + Measurement(1, 3, 1700000000, kReadings));
  CParseDataSterradNx data;
  Kinds kinds;
  for (char byte : message) {
    for (const std::string& kind : Tokens(data, std::string(1, byte))) kinds.push_back(kind);
  }
  EXPECT_EQ(kinds, (Kinds{"1", "2", "2", "3"})) << "byte by byte";
  EXPECT_EQ(data.GetLength(), 0u);

  // Cut inside the second record: after Reset the rest is dropped up to
  // the next header, which frames as it should.
  EXPECT_EQ(Tokens(data, message.substr(0, 32)), (Kinds{"1", "2"}));
  data.Reset();
  EXPECT_EQ(Tokens(data, message.substr(32) + message), (Kinds{"1", "2", "2", "3"}));
  // Reset right after a header keeps it: its records still frame.
  EXPECT_EQ(Tokens(data, message.substr(0, 12)), Kinds{"1"});
  data.Reset();
  EXPECT_EQ(Tokens(data, message.substr(12)), (Kinds{"2", "2", "3"}));
  EXPECT_EQ(data.GetLength(), 0u);
}

TEST(SterradNxMessages, AnOversizedMessageIsDroppedWholeAsItStreams) {
  CParseDataSterradNx data;
  const std::uint32_t total = kLongestMessage + 1;
  EXPECT_EQ(Tokens(data, MessageWithTotal(total, "")), Kinds{});
  std::uint32_t sent = 14;
  const std::string chunk(64u << 10, 'N');
  while (sent + chunk.size() < total) {
    ASSERT_EQ(Tokens(data, chunk), Kinds{});
    sent += static_cast<std::uint32_t>(chunk.size());
  }
  EXPECT_EQ(Tokens(data, std::string(total - sent, 'E') + Message("")), (Kinds{"1", "3"}));
}

TEST(SterradNxMessages, MeasurementsReadTheirSensorsByType) {
  const std::string full = Measurement(1, 7, 1700000000, kReadings);
  CTokenSterradNxData one(reinterpret_cast<const unsigned char*>(full.data()), 56);
  ASSERT_TRUE(one.IsValid());
  EXPECT_EQ(one.GetPhase(), 7u);
  EXPECT_EQ(one.GetSampleTime(), std::time_t{1700000000});
  const auto& samples = one.Samples().Items();
  EXPECT_EQ(samples.at(kNxSensor01), 101u) << "offset 20";
  EXPECT_EQ(samples.at(kNxSensor08), 108u) << "offset 36";
  EXPECT_EQ(samples.at(kNxSensor09), 109u) << "offset 48";
  EXPECT_EQ(samples.at(kNxSensor07), 107u) << "offset 52";
  EXPECT_EQ(samples.size(), 9u);

  const std::string reduced = Measurement(2, 1, 1700000001, {-5, 2, 3, 4, 5, 6, 7, 8, 0});
  CTokenSterradNxData two(reinterpret_cast<const unsigned char*>(reduced.data()), 56);
  ASSERT_TRUE(two.IsValid());
  EXPECT_EQ(two.GetSampleTime(), std::time_t{1700000001}) << "offset 20";
  EXPECT_EQ(static_cast<std::int32_t>(two.Samples().Items().at(kNxSensor01)), -5) << "offset 24";
  EXPECT_EQ(two.Samples().Items().at(kNxSensor08), 8u) << "offset 40";
  EXPECT_EQ(two.Samples().Items().count(kNxSensor09), 0u);
}

TEST(SterradNxMessages, TextsAreConvertedAndBarCodesCut) {
  struct Case {
    char record_class;
    unsigned type;
    std::u16string text;
    std::string expected;
  } cases[] = {
      // 40 bytes: 14 characters of which a bar code keeps 10.
      {'S', 6, u"AB12345678XYZW", "AB12345678"},
      // 30 bytes: all 9.
      {'S', 6, u"123456789", "123456789"},
      {'S', 7, u"Standard  ", "Standard"},
      {'S', 5, u"J\u00e9r\u00f4me", "J\xE9r\xF4me"},
      {'N', 1, u"", ""},
  };
  for (const Case& c : cases) {
    const std::string record = TextRecord(c.record_class, c.type, c.text);
    CTokenSterradNxData token(reinterpret_cast<const unsigned char*>(record.data()),
                              static_cast<unsigned>(record.size()));
    ASSERT_TRUE(token.IsValid());
    EXPECT_EQ(token.Text(), c.expected) << record.size() << " bytes";
  }
}

}  // namespace
}  // namespace kelo::parsers::sterradnx
