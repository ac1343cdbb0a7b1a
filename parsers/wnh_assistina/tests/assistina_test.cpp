// The Assistina parser on the test host: the golden cycles of a composed
// poll however it is cut, with their key values; the entry kinds; whole
// entries only; versions; the first log after a start, with and without a
// cycle recorded before.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/shell/shell_parser_object.h"
#include "parsers/stream/testing/golden_stream.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "parsers/wnh_assistina/wnh_assistina_family.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"

namespace kelo::parsers::assistina {

using kelo::corelib::CKeloStorage;

namespace {

namespace format = kelo::record_format;
using kelo::parsers::stream::testing::CParserOnHost;
using kelo::parsers::testing::DumpedText;

const std::string kFolder = KELO_SOURCE_DIR "/parsers/wnh_assistina/tests/";

CComPtr<IParser> Make() { return kelo::parsers::testing::MakeParser<shell::ParserObject<WnHAssistinaFamily>>(); }

std::string Record(BYTE role, const std::string& payload) {
  const std::size_t length = payload.size() + 6;
  return std::string("\xED\xFE", 2) + static_cast<char>(length & 0xFF) + static_cast<char>(length >> 8) +
         static_cast<char>(role) + '\0' + payload;
}

// A device answer as the protocol passes it on: 'X', n, the command, the
// data and the check byte (the command and data XORed).
std::string Answer(BYTE command, const std::string& data) {
  BYTE check = command;
  for (char c : data) check ^= static_cast<BYTE>(c);
  return Record(1, std::string("X") + static_cast<char>(data.size()) + static_cast<char>(command) + data +
                       static_cast<char>(check));
}

std::string Little32(std::uint32_t value) {
  return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
          static_cast<char>(value >> 24)};
}

// The current cycle counter, and with `all` the six others the device
// counts.
std::string Counters(std::uint32_t current, bool all = false) {
  std::string data = Little32(current);
  for (int i = 1; all && i < 7; ++i) data += Little32(1000 + i);
  return Answer(20, data);
}

// Software 1.2.3, hardware serial 5551212, two unread bytes, hardware
// 4.5.6, device serial 7654321, the article; the first n bytes.
std::string Versions(std::uint32_t article, std::size_t n = 20) {
  const std::string data = std::string("\x01\x02\x03", 3) + Little32(5551212) + std::string("\xAA\xBB\x04\x05\x06", 5) +
                           Little32(7654321) + Little32(article);
  return Answer(27, data.substr(0, n));
}

std::string Entry(BYTE kind, std::uint32_t counter, BYTE a = 0, BYTE b = 0, BYTE c = 0) {
  return std::string(1, static_cast<char>(kind)) + Little32(counter) + static_cast<char>(a) + static_cast<char>(b) +
         static_cast<char>(c);
}
std::string Log(const std::string& entries) { return Answer(24, entries); }

// The protocol's record of the computer's time: 0 the start, 1 the end.
std::string Time(BYTE which, int day, int month, int year, int hour, int minute, int second) {
  return Record(2, {static_cast<char>(which), static_cast<char>(day), static_cast<char>(month),
                    static_cast<char>(year & 0xFF), static_cast<char>(year >> 8), static_cast<char>(hour),
                    static_cast<char>(minute), static_cast<char>(second)});
}

std::string Concat(std::initializer_list<std::string> parts) {
  std::string joined;
  for (const std::string& part : parts) joined += part;
  return joined;
}

constexpr std::uint32_t kArticleOutside = 19923000, kArticleInside = 19922000;

// Counter 41's log only sets the reference; counter 42's process entry
// (0x25: two instruments, ports 1 and 3) is one record, polled twice; then
// counter 43's log of n = 15: a skipped kind 0xFE and a fill entry whose
// last byte is the check byte.
std::string ComposedPoll() {
  return Concat({Counters(41), Versions(kArticleOutside), Log(Entry(201, 41, 0x11)),
                 Time(0, 5, 3, 2024, 14, 7, 9), Time(1, 5, 3, 2024, 14, 12, 30), Counters(42),
                 Log(Entry(201, 42, 0x25)), Log(Entry(201, 42, 0x25)), Counters(43),
                 Log((Entry(0xFE, 43) + Entry(200, 43, 3, 2)).substr(0, 15))});
}

std::string DumpOf(const CKeloStorage& record) { return kelo::parsers::testing::DumpStorage(record); }
bool Holds(const std::string& dump, const std::string& line) {
  return dump.find(DumpedText(line)) != std::string::npos;
}

TEST(Assistina, TheComposedPollGivesTheGoldenRecordsHoweverItIsCut) {
  const std::string stream =
      kelo::parsers::stream::testing::ComposedFixture(kFolder + "fixtures/assistina_poll.bin", ComposedPoll());
  const std::vector<std::string> records = kelo::parsers::stream::testing::ExpectGoldenHoweverCut(
      Make, stream, kFolder + "golden/assistina_poll.dump", {});
  EXPECT_EQ(records.size(), 2u);
}

TEST(Assistina, TheRecordsCarryTheLogEntryTheTimesAndTheDevice) {
  CParserOnHost device(Make(), {});
  device.Feed(Concat({Counters(41), Versions(kArticleOutside), Log(Entry(201, 41, 0x11))}));
  EXPECT_EQ(device.Records(), 0u) << "the first log after the start only sets the reference";
  device.Feed(Concat({Time(0, 5, 3, 2024, 14, 7, 9), Time(1, 5, 3, 2024, 14, 12, 30), Counters(42, true),
                      Log(Entry(201, 42, 0x25))}));
  ASSERT_EQ(device.Records(), 1u);
  device.Feed(Log(Entry(201, 42, 0x25)));
  EXPECT_EQ(device.Records(), 1u) << "the same log again";

  const std::string dump = device.Dump();
  for (const char* line : {"Cycle information:", "05.03.2024 14:07 Cycle started", "05.03.2024 14:12 Cycle finished",
                           "Process cycle (201)", "Number of instruments: 2", "Port 1: piece detected",
                           "Port 2: empty", "Port 3: piece detected", "Number of pumps inside:  14",
                           "Number of pumps outside: 32", "Cycle No.: 42",
                           "SW-Version: 1.2.3\nHW-Version: 4.5.6\n\nHW-SN:          5551212\n"
                           "Device-SN:      7654321\nArticle number: 19923000"}) {
    EXPECT_TRUE(Holds(dump, line)) << line;
  }
  EXPECT_EQ(device.Text(format::process_data::kProgramName), "Process cycle");
  EXPECT_EQ(device.Text(format::process_data::kResult), "Process cycle OK");
  EXPECT_EQ(device.Stage(), format::process_data::kStageCompleted);
  EXPECT_EQ(device.Text(format::information::kDeviceId, format::Section::Information), "7654321");
  EXPECT_EQ(format::Read(device.Section(format::Section::ProcessData), format::process_data::kStart).m_dt,
            COleDateTime(2024, 3, 5, 14, 7, 9).m_dt);
}

// One cycle after the reference: what its entry gives.
TEST(Assistina, EachEntryKindGivesItsLines) {
  struct Case {
    const char* name;
    std::string entry;
    std::uint32_t article;
    std::vector<std::string> lines;
    std::string result;
    ULONG stage;
  } cases[] = {
      {"process, article without outside pumps", Entry(201, 42, 0x25), kArticleInside,
       {"Number of pumps inside:  14", "Number of pumps outside: 0"}, "Process cycle OK",
       format::process_data::kStageCompleted},
      {"process, four instruments", Entry(201, 42, 0x47), kArticleOutside,
       {"Number of instruments: 4", "Port 3: piece detected", "Number of pumps inside:  0",
        "Number of pumps outside: 0"},
       "Process cycle OK", format::process_data::kStageCompleted},
      {"fill", Entry(200, 42, 3, 2), kArticleOutside,
       {"Fill cycle (200)", "Fill cycle OK", "Number of pumps inside:  3", "Number of pumps outside: 2"},
       "Fill cycle OK", format::process_data::kStageCompleted},
      {"error 2", Entry(2, 42), kArticleOutside, {"Flow sensor Clean Error", "Cycle failed"},
       "Flow sensor Clean Error", format::process_data::kStageCancelled},
      {"error 8", Entry(8, 42), kArticleOutside, {"Stepper Motor Fail"}, "Stepper Motor Fail",
       format::process_data::kStageCancelled},
      {"error 13", Entry(13, 42), kArticleOutside, {"Process abort by Power Fail"}, "Process abort by Power Fail",
       format::process_data::kStageCancelled},
  };
  for (const Case& c : cases) {
    CParserOnHost device(Make(), {});
    device.Feed(Concat({Counters(41), Versions(c.article), Log(Entry(200, 41)), Counters(42), Log(c.entry)}));
    ASSERT_EQ(device.Records(), 1u) << c.name;
    const std::string dump = device.Dump();
    for (const std::string& line : c.lines) EXPECT_TRUE(Holds(dump, line)) << c.name << ": " << line;
    EXPECT_EQ(device.Text(format::process_data::kResult), c.result) << c.name;
    EXPECT_EQ(device.Stage(), c.stage) << c.name;
  }
}

// Entries are read only where their 8 bytes lie inside the record; kinds
// 0xFD to 0xFF and other counters are skipped; versions as far as they go.
TEST(Assistina, OnlyWholeEntriesOfTheCurrentCounterCount) {
  struct Case {
    const char* name;
    std::string log;
    std::size_t records;
  } cases[] = {
      {"n = 9: one entry", Log((Entry(201, 42, 0x11) + Entry(201, 42)).substr(0, 9)), 1},
      {"n = 9, its entry skipped: the next is not read", Log((Entry(0xFF, 42) + Entry(201, 42)).substr(0, 9)), 0},
      {"n = 7: no entry", Log(Entry(201, 42).substr(0, 7)), 0},
      {"kind 0xFD", Log(Entry(0xFD, 42)), 0},
      {"another counter", Log(Entry(201, 40)), 0},
      {"length beyond the record", Log(Entry(201, 42)).replace(7, 1, 1, '\x30'), 0},
  };
  for (const Case& c : cases) {
    CParserOnHost device(Make(), {});
    device.Feed(Concat({Counters(41), Log(Entry(200, 41)), Counters(42), c.log}));
    EXPECT_EQ(device.Records(), c.records) << c.name;
  }
  CParserOnHost device(Make(), {});
  device.Feed(Concat({Versions(kArticleOutside, 11), Counters(41), Log(Entry(200, 41)), Counters(42),
                      Log(Entry(200, 42))}));
  ASSERT_EQ(device.Records(), 1u);
  EXPECT_TRUE(Holds(device.Dump(), "SW-Version: 1.2.3\nHW-Version: \n\nHW-SN:          5551212\nDevice-SN:      0"))
      << "n = 11: no hardware version, no device serial";
}

// The counter of the last recorded cycle stays in the device storage: a
// newer cycle found at the start finished while the program was down.
TEST(Assistina, TheFirstLogAfterAStartIsRecordedWhenItIsNewerThanTheLastRecorded) {
  struct Case {
    const char* name;
    LONG recorded;  // 0: none
    std::size_t records;
  } cases[] = {{"none recorded before", 0, 0}, {"recorded before", 41, 1}, {"this one recorded", 42, 0},
               {"a higher one recorded", 50, 0}};
  for (const Case& c : cases) {
    kelo::parsers::testing::CTestHost host;
    if (c.recorded != 0) {
      host.Information().CreateProperty(format::information::kCycleCounter.id).SetValueLong(c.recorded, false, true);
    }
    ASSERT_EQ(host.Attach(Make().Get()), S_OK);
    host.Feed(Concat({Counters(42), Log(Entry(200, 42, 3, 2))}));
    EXPECT_EQ(host.Records().size(), c.records) << c.name;
    if (c.records == 1) {
      const std::string dump = DumpOf(host.Records()[0]);
      EXPECT_TRUE(Holds(dump, "Cycle started")) << "no time: the line without one";
      EXPECT_FALSE(Holds(dump, "30.12.1899")) << c.name;
    }
    host.Detach();
  }
}

}  // namespace
}  // namespace kelo::parsers::assistina
