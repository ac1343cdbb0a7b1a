// The Webeco records on the test host: the parser class as the plug-in
// registers it, the golden record of a cycle however the stream is cut,
// the decoding of a record, records that are no records, and the
// time-out of a cycle under a frozen clock.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "parsers/binary_data/feed_head.h"
#include "platform/com/class_factory.h"
#include "record_format/process_data.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "parsers/webeco_generic/token_webeco.h"
#include "parsers/webeco_generic/webeco_generic_family.h"

namespace kelo::parsers::webeco {
namespace {

namespace format = kelo::record_format;
using kelo::parsers::regex::testing::GoldenCase;

const std::string kTests = KELO_SOURCE_DIR "/parsers/webeco_generic/tests/";
constexpr auto kPrepare = kelo::parsers::testing::AddFourSensors;

CComPtr<IParser> CreateRegistered() {
  CComPtr<IParser> parser;
  EXPECT_EQ(kelo::com::CreateInstance(*WebecoFamily::kRow.identity.clsid, parser), S_OK);
  return parser;
}

struct Entry {
  unsigned address;
  ULONG value;
};

// A record as the protocol module builds it; counts and sum may be set
// wrong on purpose.
struct RecordSpec {
  ULONGLONG time = 0;
  std::vector<Entry> flags;
  std::vector<Entry> registers;
  int flag_count = -1;      // -1: the entries'
  int register_count = -1;  // -1: the entries'
  unsigned length = kWebecoRecordSize;
  int sum_error = 0;
};

std::string Record(const RecordSpec& spec) {
  std::string r(kWebecoRecordSize, '\0');
  auto put16 = [&](std::size_t at, unsigned value) {
    r[at] = static_cast<char>(value & 0xFF);
    r[at + 1] = static_cast<char>(value >> 8);
  };
  put16(0, 0xFEED);
  put16(2, spec.length);
  r[4] = 1;
  for (int b = 0; b < 8; ++b) r[5 + b] = static_cast<char>(spec.time >> (8 * b));
  put16(13, spec.flag_count < 0 ? static_cast<unsigned>(spec.flags.size()) : static_cast<unsigned>(spec.flag_count));
  for (std::size_t i = 0; i < spec.flags.size() && i < 5; ++i) {
    put16(15 + 3 * i, spec.flags[i].address);
    r[17 + 3 * i] = static_cast<char>(spec.flags[i].value);
  }
  put16(30, spec.register_count < 0 ? static_cast<unsigned>(spec.registers.size())
                                    : static_cast<unsigned>(spec.register_count));
  for (std::size_t i = 0; i < spec.registers.size() && i < 10; ++i) {
    put16(32 + 6 * i, spec.registers[i].address);
    for (int b = 0; b < 4; ++b) r[34 + 6 * i + b] = static_cast<char>(spec.registers[i].value >> (24 - 8 * b));
  }
  unsigned sum = 0;
  for (std::size_t i = 0; i + 1 < r.size(); ++i) sum += static_cast<unsigned char>(r[i]);
  r.back() = static_cast<char>(sum + spec.sum_error);
  return r;
}

std::string Poll(ULONGLONG time, ULONG running, ULONG first, ULONG program = 2) {
  return Record({.time = time, .flags = {{kRunningFlag, running}}, .registers = {{kFirstValue, first}, {kProgramRegister, program}}});
}

class Steriliser : public kelo::parsers::stream::testing::CParserOnHost {
 public:
  Steriliser() : CParserOnHost(CreateRegistered(), kPrepare) {}
};

TEST(WebecoGeneric, ThePlugInRegistersTheClassAsItsRowSays) {
  CLSID by_prog_id{};
  ASSERT_EQ(CLSIDFromProgID(u"Quorvane.Kelo.Parser.Webeco.Generic.1", &by_prog_id), S_OK);
  EXPECT_EQ(by_prog_id, CLSID_ComParserWebecoGeneric);
  CComPtr<IParser> parser = CreateRegistered();
  ASSERT_TRUE(parser);
  CComPtr<IUnknown> own;
  EXPECT_EQ(parser->QueryInterface(IID_IParserWebecoGeneric, reinterpret_cast<void**>(&own)), S_OK);
  LONG options = 0;
  EXPECT_EQ(parser->get_Options(&options), S_OK);
  EXPECT_EQ(options, 1024);
}

// Garbage, an idle record, two running ones and the one that ends the
// cycle: 801 = 00 00 01 2C is 300; the samples stand at the module's
// up-time since the first running record.
TEST(WebecoGeneric, ACycleGivesTheGoldenRecordHoweverItIsCut) {
  GoldenCase c{.factory = CreateRegistered,
               .fixture = kelo::parsers::testing::ReadFixture(kTests + "fixtures/cycle.bin"),
               .golden_path = kTests + "golden/cycle.dump",
               .prepare = kPrepare,
               .tick_ms = 0,
               .frame_bytes = std::string(kelo::parsers::kFeedHeadBytes)};
  kelo::parsers::regex::testing::ExpectGoldenHoweverCut(c);

  Steriliser steriliser;
  steriliser.Feed(c.fixture);
  ASSERT_EQ(steriliser.Records(), 1u);
  EXPECT_EQ(steriliser.Stage(), 1u) << "completed";
  EXPECT_EQ(steriliser.Text(format::process_data::kProgramName), "Instruments 134\xB0");
  EXPECT_EQ(steriliser.Samples("Sensor01"), (std::vector<LONG>{300, 1210, 400}));
  EXPECT_EQ(steriliser.Samples("Sensor02"), (std::vector<LONG>{1013, 2050, 1013}));
  EXPECT_EQ(steriliser.LinkState(), kLinkConnected);
}

TEST(WebecoGeneric, TheProgramNumberNamesTheProgram) {
  const std::pair<ULONG, const char*> cases[] = {
      {1, "Test de fuite"}, {5, "D\xE9sinfection 105\xB0"}, {7, "Programme 7"}, {0, "Programme 0"}};
  for (const auto& [number, name] : cases) {
    Steriliser steriliser;
    steriliser.Feed(Poll(0, 0, 1) + Poll(100, 1, 2, number) + Poll(200, 0, 3, 4));
    ASSERT_EQ(steriliser.Records(), 1u) << number;
    EXPECT_EQ(steriliser.Text(format::process_data::kProgramName), name);
  }
}

// Each bad record sits between the running record that starts a cycle and
// the one that ends it: it must neither add a sample nor end the cycle,
// and the walk must find the good record after it.
TEST(WebecoGeneric, WhatIsNoRecordIsSkippedAndTheNextRecordRead) {
  const std::string stop = Record({.time = 300, .flags = {{kRunningFlag, 0}}, .registers = {{kFirstValue, 9}}});
  const std::pair<const char*, std::string> cases[] = {
      {"no magic", "\x01\x02" + Record({.time = 200, .flags = {{kRunningFlag, 0}}}).substr(2)},
      {"garbage", std::string(120, '\x55')},
  };
  for (const auto& [what, bad] : cases) {
    Steriliser steriliser;
    steriliser.Feed(Poll(0, 0, 1) + Poll(100, 1, 5) + bad + stop);
    ASSERT_EQ(steriliser.Records(), 1u) << what;
    EXPECT_EQ(steriliser.Stage(), 1u) << what;
    EXPECT_EQ(steriliser.Samples("Sensor01"), (std::vector<LONG>{5, 9})) << what;
  }
}

// A record is judged by its magic and its 93 bytes alone: its last byte is
// no sum the parser tests, and a length field below 93 still gives 93
// bytes. A longer length waits for that many bytes, takes 93 and leaves
// the rest to the walk, which finds the next magic.
TEST(WebecoGeneric, ARecordIsReadWhateverItsLastByteAndItsLengthField) {
  const RecordSpec running = {.time = 200, .flags = {{kRunningFlag, 1}}, .registers = {{kFirstValue, 7}}};
  const std::string stop = Record({.time = 300, .flags = {{kRunningFlag, 0}}, .registers = {{kFirstValue, 9}}});
  auto with = [&running](auto change) {
    RecordSpec spec = running;
    change(spec);
    return Record(spec);
  };
  const std::pair<const char*, std::string> cases[] = {
      {"not the sum", with([](RecordSpec& r) { r.sum_error = 1; })},
      {"length 0", with([](RecordSpec& r) { r.length = 0; })},
      {"length 94 with its 94th byte", with([](RecordSpec& r) { r.length = 94; }) + std::string(1, '\0')},
      {"length 200 with 107 bytes more", with([](RecordSpec& r) { r.length = 200; }) + std::string(107, '\x11')},
  };
  for (const auto& [what, record] : cases) {
    Steriliser steriliser;
    steriliser.Feed(Poll(0, 0, 1) + Poll(100, 1, 5) + record);
    steriliser.Feed(stop);
    ASSERT_EQ(steriliser.Records(), 1u) << what;
    EXPECT_EQ(steriliser.Stage(), 1u) << what;
    EXPECT_EQ(steriliser.Samples("Sensor01"), (std::vector<LONG>{5, 7, 9})) << what;
  }
  // Until the buffer holds as many bytes as the length says, the record
  // waits.
  Steriliser steriliser;
  steriliser.Feed(Poll(0, 0, 1) + Poll(100, 1, 5) + with([](RecordSpec& r) { r.length = 100; }));
  EXPECT_EQ(steriliser.Samples("Sensor01"), (std::vector<LONG>{5}));
  steriliser.Feed(std::string(7, '\0'));
  EXPECT_EQ(steriliser.Samples("Sensor01"), (std::vector<LONG>{5, 7}));
}

// Counts beyond the record's room are read as the room; a record that
// lacks the values adds no sample; one that lacks the running flag ends the
// cycle as complete, its values its last sample.
TEST(WebecoGeneric, CountsAreBoundedAndARecordWithoutTheRunningFlagEndsTheCycle) {
  std::vector<Entry> eleven(11, Entry{kFirstValue, 7});
  Steriliser steriliser;
  steriliser.Feed(Poll(0, 0, 1) + Poll(100, 1, 5) +
                  Record({.time = 150, .flags = {{kRunningFlag, 1}}, .registers = eleven, .flag_count = 0xFFFF,
                          .register_count = 0xFFFF}) +
                  Record({.time = 200, .flags = {{kRunningFlag, 1}}}));
  EXPECT_EQ(steriliser.Records(), 1u);
  EXPECT_EQ(steriliser.LinkState(), kLinkRecording);
  steriliser.Feed(Record({.time = 300, .flags = {{444, 1}}, .registers = {{kFirstValue, 9}}}));
  EXPECT_EQ(steriliser.LinkState(), kLinkConnected);
  EXPECT_EQ(steriliser.Stage(), 1u);
  EXPECT_EQ(steriliser.Samples("Sensor01"), (std::vector<LONG>{5, 7, 9}));
}

TEST(WebecoGeneric, TenMinutesWithoutARecordCancelTheCycle) {
  Steriliser steriliser;
  steriliser.Feed(Poll(0, 0, 1) + Poll(100, 1, 5));
  steriliser.Wait(kWebecoRecordingTimeoutMs);
  EXPECT_EQ(steriliser.LinkState(), kLinkRecording);
  steriliser.Wait(1);
  EXPECT_EQ(steriliser.LinkState(), kLinkConnected);
  EXPECT_EQ(steriliser.Stage(), 2u) << "cancelled";
}

}  // namespace
}  // namespace kelo::parsers::webeco
