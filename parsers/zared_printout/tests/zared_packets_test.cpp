// The packets of the Zared stream: how the cutter finds, refuses, waits for
// and resynchronises on packets, the fields of a data packet, the service
// programs, the counter table and the event log.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "parsers/zared_printout/parse_data_zared.h"
#include "parsers/zared_printout/tests/zared_packets.h"
#include "parsers/zared_printout/token_zared.h"
#include "parsers/zared_printout/zared_printout_family.h"

namespace kelo::parsers::zared {

using kelo::corelib::CManagedObjectPtr;

namespace {

using namespace kelo::parsers::zared::testing;

// The pointer leads into the string's own buffer and is valid only while that string lives
// unchanged.
const BYTE* Bytes(const std::string& bytes) { return reinterpret_cast<const BYTE*>(bytes.data()); }

// The kinds of the tokens the cutter answers for the chunks, and the bytes
// it keeps waiting.
struct Cut {
  std::vector<int> kinds;
  // Sensor01 of each data token in order; reports add nothing, so this list can be shorter than
  // kinds.
  std::vector<ULONG> first_samples;
  unsigned left = 0;
};

// Feeds the chunks one by one and drains the cutter after each, so a packet split between two
// chunks must survive in the buffer until its rest is appended.
Cut CutAll(const std::vector<std::string>& chunks) {
  CManagedObjectPtr<CParseDataZaredPrf> data(new CParseDataZaredPrf());
  Cut cut;
  for (const std::string& chunk : chunks) {
    data->Append(Bytes(chunk), static_cast<unsigned>(chunk.size()));
    // An empty token ends the drain: what is then left in the buffer can only go on with the next
    // chunk.
    while (CTokenPtr token = data->NextToken(nullptr)) {
      cut.kinds.push_back(token->GetKind());
      auto& stream = static_cast<CTokenZaredPrf&>(*token);
      if (token->GetKind() == kKindData) cut.first_samples.push_back(stream.Samples().Items().at(kSensor01));
    }
  }
  cut.left = data->GetLength();
  return cut;
}

TEST(ZaredPackets, TheCutterFindsRefusesAndWaitsForPackets) {
  const std::string data = DataPacket({.values = {901, 0, 0, 0}});
  const std::string report = ReportPacket({});
  // Serves under several headers below: behind type 2 subtype 6 it makes a data packet of 6 + 154
  // = 160 bytes, and behind type 1 with a length field of 40 or 0 a packet to be refused.
  const std::string payload = DataPayload({.values = {902, 0, 0, 0}});
  const std::string garbage = "\x01\x02\xED\x00garbage";
  struct Case {
    const char* name;
    std::vector<std::string> chunks;
    std::vector<int> kinds;
    unsigned left;
  } cases[] = {
      {"data and report", {data + report}, {1, 2}, 0},
      {"type 2 subtype 6 is data one byte later", {Packet(2, 6, payload) + data}, {1, 1}, 0},
      {"a short packet waits", {data.substr(0, 100)}, {}, 100},
      {"fewer than five bytes wait", {"\x01\x02\x03"}, {}, 3},
      {"garbage before a packet is dropped", {garbage + data}, {1}, 0},
      {"garbage without a magic is dropped", {garbage + "0123456789"}, {}, 0},
      {"another type is skipped", {Packet(3, -1, std::string(20, 'z')) + data}, {1}, 0},
      {"another subtype is skipped", {Packet(2, 9, std::string(20, 'z')) + report}, {2}, 0},
      // The payload is read whatever the length field says: a field too
      // short for it is no packet, and a field of 0 does not stall.
      {"a length field too short is refused", {Packet(1, -1, payload, 40) + data}, {1}, 0},
      {"a length field of 0 moves on", {Packet(1, -1, payload, 0) + data}, {1}, 0},
      {"a longer length field is consumed whole", {Packet(1, -1, payload + "tail") + data}, {1, 1}, 0},
      // 0xED at the end of a chunk that holds no magic: the packet it begins
      // comes whole with the next chunk.
      {"a magic split across chunks", {"garbage\xED", data.substr(1)}, {1}, 0},
      {"a lone 0xED waits", {"garbage\xED"}, {}, 1},
  };
  for (const Case& c : cases) {
    const Cut cut = CutAll(c.chunks);
    EXPECT_EQ(cut.kinds, c.kinds) << c.name;
    // The bytes left tell waiting from dropping, which the kinds cannot: both give an empty list.
    EXPECT_EQ(cut.left, c.left) << c.name;
  }
  // Checks that the payload is read from offset 6 here. Read from offset 5, the first sample would
  // take the zero seconds byte and the 0x86 of 902 (0x0386) and come out as 0x8600.
  EXPECT_EQ(CutAll({Packet(2, 6, payload)}).first_samples, std::vector<ULONG>{902});
}

TEST(ZaredPackets, AStreamCutAtAnyByteGivesTheSameTokens) {
  // Noise, a good packet, one refused for its length field of 3, a report, and a stray 0xED
  // directly before a real magic. The last packet is not running, which makes no difference to the
  // cutter.
  const std::string stream = "noise" + DataPacket({}) + Packet(1, -1, DataPayload({}), 3) + ReportPacket({}) +
                             "\xED" + DataPacket({.state = 0});
  const Cut whole = CutAll({stream});
  // Fixes the expected kinds first, because the loop compares each split with this result only.
  ASSERT_EQ(whole.kinds, (std::vector<int>{1, 2, 1}));
  // The stream has 5 + 159 + 159 + 342 + 1 + 159 = 825 bytes, which gives 824 splits with both
  // parts non-empty. They fall inside magics, length fields and payloads alike.
  for (std::size_t split = 1; split < stream.size(); ++split) {
    EXPECT_EQ(CutAll({stream.substr(0, split), stream.substr(split)}).kinds, whole.kinds) << "split at " << split;
  }
}

// The packet is destroyed on return while the token lives on, so this helper depends on the token
// holding its own copy of the bytes.
CTokenZaredPrfData Token(const Data& data) {
  const std::string packet = DataPacket(data);
  bool need_more = false;
  PacketFrame frame;
  // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
  // value.
  EXPECT_TRUE(IsDataPacket(Bytes(packet), static_cast<unsigned>(packet.size()), &need_more, &frame));
  return CTokenZaredPrfData(Bytes(packet), frame);
}

TEST(ZaredPackets, DataFields) {
  // The outer spaces of the device id must go and the inner one stay. The values differ from each
  // other, so a field read from a wrong offset shows.
  const CTokenZaredPrfData token = Token({.state = 2, .fulfilled = false, .year = 26, .month = 12, .day = 27,
                                          .hour = 15, .minute = 4, .second = 5, .values = {1, 2, 3, 65535},
                                          .device_id = " SN 77 ", .program = "KW-SP\x9A" "LEN "});
  EXPECT_TRUE(token.IsRunning());
  EXPECT_FALSE(token.IsParameterFulfilled());
  EXPECT_EQ(std::string(token.GetDateTime().Format("%Y-%m-%d %H:%M:%S").GetString()), "2026-12-27 15:04:05");
  EXPECT_EQ(token.GetDeviceId(), "SN 77");
  EXPECT_EQ(token.GetProgramName(), "KW-SP\xDCLEN") << "from code page 850";
  EXPECT_EQ(token.GetResultText(), "Param\xE8tre du processus non rempli");
  // The largest 16-bit value must stay 65535 and not turn negative.
  EXPECT_EQ(token.Samples().Items().at(kSensor04), 65535u);
  // Only the states 1 and 2 count as running; 3 stands for the first value beyond them.
  EXPECT_FALSE(Token({.state = 3}).IsRunning());
  EXPECT_EQ(Token({.fulfilled = true}).GetResultText(), "Param\xE8tre du processus rempli");

  struct Phase {
    const char* text;
    int code;
  } phases[] = {{"Vorsp\x9Alen I", 4}, {" VORSP\x9ALEN II ", 5}, {"reinigen", 6}, {"Desin-Thermisch", 7},
                {"SP\x9ALEN IV", 13}, {"Nachsp\x9Alen", 14}, {"TROCKNEN", 15}, {"PAUSE", 3}, {"", 3}};
  // Phase names are matched in any case and without outer spaces, with 0x9A as the U umlaut of
  // code page 850. A text that names no phase, even an empty one, gives 3, the general running
  // stage, and not an error.
  for (const Phase& p : phases) EXPECT_EQ(Token({.phase = p.text}).GetStageCode(), p.code) << p.text;
}

TEST(ZaredPackets, ServicePrograms) {
  struct Case {
    const char* name;
    bool service;
  } cases[] = {
      {"KW-SP\xDCLEN", true},        // Windows-1252
      {"kw-sp\xFClen", true},        // any case
      {"KW-SP\x9A" "LEN", true},     // code page 850
      {"  COLD WASH", true},
      {"SOST. FINE  TA", true},
      {"regenerering", true},
      {"UNIVERSAL", false},
      {"KW-SP", false},
      // The empty cells of the table are no name.
      {"", false},
      {"    ", false},
  };
  // The answer steers the recording: a name wrongly taken for a service program would mark its
  // cycle as succeeded and end it before the report arrives. That is why a mere beginning such as
  // KW-SP must not match.
  for (const Case& c : cases) EXPECT_EQ(Token({.program = c.name}).IsServiceProgram(), c.service) << c.name;
}

TEST(ZaredPackets, TheCounterTableAlignsLabelsAndValues) {
  std::string payload = DataPayload({});
  // 86400 + 3600 + 60 + 1, so that each field of the span shows a 1.
  PutU32(payload, 31, 90061);  // 1 day 1:01:01
  PutU32(payload, 35, 59);
  payload[57] = 71;  // years below 72 are 20xx
  payload[58] = 2;
  payload[59] = 28;
  payload[82] = 72;  // 1972
  payload[83] = 2;
  payload[84] = 29;
  PutU32(payload, 122, 1234567);
  PutU32(payload, 150, 7);
  const std::string packet = Packet(1, -1, payload);
  // The frame is built by hand, with 5 as the offset where the payload of a type 1 packet begins.
  const CTokenZaredPrfData token(Bytes(packet), {5, static_cast<unsigned>(packet.size())});
  const std::string table = token.FormatCounters();
  std::vector<std::string> rows;
  // A row counts only with its line end, so a last row without one would be missing from the 18.
  for (std::size_t begin = 0, end; (end = table.find("\r\n", begin)) != std::string::npos; begin = end + 2) {
    rows.push_back(table.substr(begin, end - begin));
  }
  // Fatal, because the checks below index the rows directly.
  ASSERT_EQ(rows.size(), 18u);
  // Equal sizes prove the alignment: a label column of 39 + 2 = 41 bytes and a value column of 10,
  // 51 in all. The 41 follows from the French labels and changes when the longest of them does.
  for (const std::string& row : rows) EXPECT_EQ(row.size(), rows[0].size()) << row;
  // The longest label with its colon is 39 bytes, the longest value 10.
  EXPECT_EQ(rows[0], "R\xE9glage par d\xE9" "faut tamis TA:" + std::string(41 - 28, ' ') + "1:01:01:01");
  EXPECT_EQ(rows[1], "Temps restant tamis TA:" + std::string(41 - 23, ' ') + "0:00:00:59");
  EXPECT_EQ(rows[4].substr(41), "  28.02.71");
  // The literal is split after \xE9 because a hex escape takes in each hex digit that follows, and
  // the c of the next part is one.
  EXPECT_EQ(rows[7].substr(0, 37), "Temps total d'ex\xE9" "cution du programme:") << "rows 8 and 9 swapped";
  EXPECT_EQ(rows[9].substr(41), "  29.02.72");
  EXPECT_EQ(rows[10].substr(41), "   1234567");
  // The last of eight four-byte counters that begin at payload offset 122 with row 10: 122 + 4 * 7
  // = 150.
  EXPECT_EQ(rows[17], "DOS4 (ml):" + std::string(31, ' ') + "         7");
}

// The entry data is little-endian and scaled by message type. Temperatures are tenths of a degree:
// 52 03 is 0x0352 = 850, printed as 85. The dosing share is in hundredths: 34 30 is 0x3034 =
// 12340, printed as 123.4%. The exposure time is in seconds: 2C 01 is 300, printed as 00:05:00.
// Phase names are expected in the French of the string table, the other messages in German.
TEST(ZaredPackets, TheEventLogWritesOneLinePerMessage) {
  struct Case {
    Entry entry;
    const char* line;
  } cases[] = {
      {{8, 0, 1, 1, {}}, "08:00:01 Programmstart\n"},
      {{8, 0, 2, 2, {0, 0, 0, 0, 1, 0}}, "08:00:02 Abpumpen (automatisch)\n"},
      {{8, 0, 2, 2, {}}, "08:00:02 Abpumpen (manuell)\n"},
      {{9, 1, 0, 3, {0x52, 0x03, 0, 0, 1, 0}}, "09:01:00 Trocknen 85\xB0" "C         (Sollwert erreicht)\n"},
      {{9, 1, 0, 4, {}}, "09:01:00 Pr\xE9-rin\xE7" "age I\n"},
      {{9, 1, 0, 15, {}}, "09:01:00 S\xE9" "chage\n"},
      {{9, 1, 0, 16, {}}, "09:01:00 Inconnu\n"},
      {{9, 2, 0, 31, {1, 0x20, 0x03, 0x34, 0x30, 0}}, "09:02:00 DOS2 80\xB0" "C / 123.4%\n"},
      {{9, 3, 0, 32, {0x84, 0x03, 0x2C, 0x01, 0, 0}}, "09:03:00 Wirkzeit 90\xB0" "C / 00:05:00\n"},
      {{9, 4, 0, 36, {7, 0, 0, 0, 0, 0}}, "09:04:00 Fehler: 7\nProgramm abgebrochen\n"},
      {{9, 4, 0, 37, {}}, ""},
      {{9, 4, 0, 52, {}}, ""},
      {{9, 5, 0, 39, {}}, "09:05:00 Prozessparameter erf\xFCllt\n"},
      {{9, 6, 0, 41, {10, 11, 12, 10, 15, 0}}, "09:06:00 Netzspannungsunterbrechung von 10:11:12 bis 10:15:00\n"},
      {{9, 7, 0, 43, {0x20, 0x03, 0x84, 0x03, 0, 0}}, "09:07:00 Min/Max 80\xB0" "C / 90\xB0" "C\n"},
      {{9, 8, 0, 0, {}}, "09:08:00 Msg-Type: 0\n"},
      {{9, 8, 0, 200, {}}, "09:08:00 Msg-Type: 200\n"},
  };
  for (const Case& c : cases) {
    const std::string packet = ReportPacket({c.entry});
    // Here the payload begins at 6, since a report carries a subtype byte after its type.
    const CTokenZaredPrfReport report(Bytes(packet), {6, static_cast<unsigned>(packet.size())});
    EXPECT_EQ(report.FormatReport(), c.line) << "type " << c.entry.type;
  }
  // Silent entries add nothing, also right after one that did.
  const std::string mixed = ReportPacket({{1, 0, 0, 1, {}}, {1, 0, 1, 38, {}}, {1, 0, 2, 42, {}}});
  // Type 38 between two printed messages must leave neither a time stamp nor an empty line.
  EXPECT_EQ(CTokenZaredPrfReport(Bytes(mixed), {6, static_cast<unsigned>(mixed.size())}).FormatReport(),
            "01:00:00 Programmstart\n01:00:02 Programm-Ende erreicht\n");
  // A count beyond 30 reads 30 entries.
  std::string many = ReportPacket({}, 45);
  // Sets the type byte of 31 entries: 6 header bytes, 32 before the first entry, 3 within it. For
  // i = 30 that is 341, the last byte of the 342-byte packet, so a 31st entry would show in the
  // log if it were read.
  for (unsigned i = 0; i < 31; ++i) many[6 + 32 + 10 * i + 3] = 1;
  const std::string log = CTokenZaredPrfReport(Bytes(many), {6, static_cast<unsigned>(many.size())}).FormatReport();
  // Each start message ends with one line feed, so the line feeds count the entries read.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 30);
  const std::string none = ReportPacket({}, 0);
  EXPECT_EQ(CTokenZaredPrfReport(Bytes(none), {6, static_cast<unsigned>(none.size())}).FormatReport(), "");
}

}  // namespace
}  // namespace kelo::parsers::zared
