// The packets of the W&H link: their fields, the phase's stage and the
// program names, and how the cutter takes packets from the buffer, waits
// only for a true packet beginning and resynchronises on 'C'.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/wnh_generic/parse_data_wnh.h"
#include "parsers/wnh_generic/states_wnh.h"
#include "parsers/wnh_generic/tests/wnh_packets.h"
#include "parsers/wnh_generic/token_wnh.h"
#include "parsers/wnh_generic/wnh_generic_family.h"

namespace kelo::parsers::wnh {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using namespace kelo::parsers::wnh::testing;

const BYTE* Bytes(const std::string& packet) { return reinterpret_cast<const BYTE*>(packet.data()); }

// Throws for a sensor the token lacks.
LONG SampleOf(const CTokenWnHData& token, const char* key) { return static_cast<LONG>(token.Samples().Items().at(key)); }

TEST(WnHPackets, TheIdentificationNamesTheDeviceAndIsAnsweredWithR) {
  const std::string packet("\x43\x00\x01\x07\x04\xD2\x0D\x0A", 8);
  const CTokenWnHDeviceId token(Bytes(packet));
  EXPECT_EQ(token.GetText(), "2007-1234");
  EXPECT_EQ(token.Acknowledgement(), (std::vector<BYTE>{0x52, 0x00, 0x01, 0x07, 0x04, 0xD2, 0x0D, 0x0A}));
  EXPECT_EQ(CTokenWnHDeviceId(Bytes(DeviceIdPacket(255, 65535))).GetText(), "2255-65535");
}

TEST(WnHPackets, DataReadingsAreBigEndianAndReadingFourIsSigned) {
  const CTokenWnHData data(Bytes(DataPacket({.program = 7, .phase = 11, .reading1 = 0x0547, .reading2 = 1360,
                                             .reading3 = 1349, .reading4 = 212})));
  EXPECT_EQ(data.GetProgram(), 7u);
  EXPECT_EQ(data.GetPhase(), 11u);
  EXPECT_EQ(SampleOf(data, kSensor01), 0x0547);
  EXPECT_EQ(SampleOf(data, kSensor02), 1360);
  EXPECT_EQ(SampleOf(data, kSensor03), 1349);
  EXPECT_EQ(SampleOf(data, kSensor04), 212);
  struct Case {
    char sign;
    char magnitude;
    int value;
  } cases[] = {{'\x80', '\x05', -5}, {'\x00', '\x05', 5}, {'\x80', '\x00', 0}, {'\x00', '\xFF', 255}};
  for (const Case& c : cases) {
    std::string packet = DataPacket({});
    packet[18] = c.sign;
    packet[19] = c.magnitude;
    const CTokenWnHData token(Bytes(packet));
    EXPECT_EQ(token.GetReading4(), c.value);
    EXPECT_EQ(SampleOf(token, kSensor04), c.value);
  }
}

TEST(WnHPackets, PhasesGiveStagesAndProgramsTheirNamesByModel) {
  const std::vector<std::pair<unsigned, ULONG>> stages = {{0, 0}, {1, 0}, {2, 4}, {10, 4}, {11, 5}, {12, 6}, {200, 6}};
  for (const auto& [phase, stage] : stages) EXPECT_EQ(StageOfPhase(phase), stage) << phase;
  struct Program {
    unsigned number;
    LONG model;
    const char* name;
  } programs[] = {
      {3, 1, "Test de vide"},     {3, 2, "Test de vide"},   {4, 1, "Universel 134"},  {4, 2, "B-Standard 134"},
      {4, -1, "B-Standard 134"},  {5, 1, "B-Prion 134"},    {6, 2, "Test B&D/Helix"}, {7, 1, "Universel 121"},
      {7, 0, "B-Standard 121"},   {9, 1, "Programme 9"},    {255, 2, "Programme 255"},
  };
  for (const Program& p : programs) EXPECT_EQ(ProgramName(p.number, p.model), p.name) << p.number << "/" << p.model;
}

struct Cut {
  std::vector<int> kinds;
  unsigned left = 0;
};

Cut CutAll(const std::string& stream) {
  CManagedObjectPtr<CParseDataWnH> data(new CParseDataWnH());
  data->Append(Bytes(stream), static_cast<unsigned>(stream.size()));
  Cut cut;
  while (CTokenPtr token = data->NextToken(nullptr)) cut.kinds.push_back(token->GetKind());
  cut.left = data->GetLength();
  return cut;
}

TEST(WnHPackets, TheCutterTakesPacketsWaitsOnlyForABeginningAndResynchronises) {
  const std::string id = DeviceIdPacket(7, 1234);
  const std::string data = DataPacket({});
  struct Case {
    const char* name;
    std::string stream;
    std::vector<int> kinds;
    unsigned left;
  } cases[] = {
      {"each kind", id + data + EndPacket() + AlarmPacket(12), {1, 2, 3, 4}, 0},
      {"two bytes before a packet are lost", std::string("\x00\x00", 2) + id, {1}, 0},
      {"garbage is dropped to the next C", std::string(40, 'x') + data, {2}, 0},
      {"a buffer without C is cleared", std::string(5, 'x'), {}, 0},
      {"a lone C waits", "C", {}, 1},
      {"a cut data packet waits", data.substr(0, 21), {}, 21},
      {"a complete packet does not wait for a longer one", id + data.substr(0, 9), {1}, 9},
      // 'C' then bytes no packet has: dropped at once, not waited for.
      {"a start no packet can complete", std::string("C\x01\x02\x03\x04\x05", 6), {}, 0},
      {"a data packet cut by a new one", data.substr(0, 12) + id, {1}, 0},
      {"a wrong line end", data.substr(0, 20) + "\n\r" + EndPacket(), {3}, 0},
  };
  for (const Case& c : cases) {
    const Cut cut = CutAll(c.stream);
    EXPECT_EQ(cut.kinds, c.kinds) << c.name;
    EXPECT_EQ(cut.left, c.left) << c.name;
  }
}

// Dropped input shows in the parser's log, once, and clean input not at all.
TEST(WnHPackets, DroppedBytesAreReportedOnce) {
  const std::string id = DeviceIdPacket(7, 1234);
  struct Case {
    const char* name;
    std::string stream;
    int reports;
  } cases[] = {
      {"clean packets", id + EndPacket(), 0},
      {"garbage before and between packets", std::string(40, 'x') + id + std::string(3, 'y') + EndPacket(), 1},
  };
  for (const Case& c : cases) {
    CManagedObjectPtr<CParseDataWnH> data = MakeManaged<CParseDataWnH>();
    kelo::parsers::CParserLog log;
    std::vector<std::string> reports;
    log.SetSink([&](const std::string& text) { reports.push_back(text); });
    data->SetLog(&log);
    data->Append(Bytes(c.stream), static_cast<unsigned>(c.stream.size()));
    while (data->NextToken(nullptr)) {
    }
    ASSERT_EQ(static_cast<int>(reports.size()), c.reports) << c.name;
    if (!reports.empty()) EXPECT_NE(reports[0].find("40 bytes that began no packet were dropped"), std::string::npos) << reports[0];
  }
}

// Whatever arrives, the cutter leaves no more than a packet's beginning.
TEST(WnHPackets, EveryCallLeavesLessThanTheLongestPacket) {
  CManagedObjectPtr<CParseDataWnH> data(new CParseDataWnH());
  std::string noise;
  for (unsigned i = 0; i < 4096; ++i) noise.push_back(static_cast<char>((i * 67 + (i >> 3)) % 7 == 0 ? 'C' : i * 31));
  for (std::size_t done = 0; done < noise.size(); done += 13) {
    const std::string piece = noise.substr(done, 13);
    data->Append(Bytes(piece), static_cast<unsigned>(piece.size()));
    while (data->NextToken(nullptr)) {
    }
    ASSERT_LT(data->GetLength(), kLongestPacket) << "after " << done;
  }
}

}  // namespace
}  // namespace kelo::parsers::wnh
