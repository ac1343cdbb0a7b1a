// The packets of the Melag protocol: the check, the calibration of raw
// values, the program and stage texts, and how the cutter takes packets
// from the buffer, waits for incomplete ones and resynchronises.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/melag_generic/melag_generic_family.h"
#include "parsers/melag_generic/parse_data_melag.h"
#include "parsers/melag_generic/tests/melag_packets.h"
#include "parsers/melag_generic/token_melag.h"

namespace kelo::parsers::melag {

using kelo::corelib::CManagedObjectPtr;

namespace {

using namespace kelo::parsers::melag::testing;

const BYTE* Bytes(const std::string& packet) { return reinterpret_cast<const BYTE*>(packet.data()); }

ULONG SampleOf(const CTokenMelagData& token, const char* key) {
  auto found = token.Samples().Items().find(key);
  return found != token.Samples().Items().end() ? found->second : 0xDEADBEEF;
}

TEST(MelagPackets, TheCheckCoversEveryByteFromTheLetterToTheOneBeforeIt) {
  const std::string packet = DataPacket({.raw = {{4, 1234}, {16, 99}}});
  EXPECT_TRUE(CTokenMelagData(Bytes(packet)).IsValid());
  for (std::size_t i = 1; i < packet.size(); ++i) {
    std::string changed = packet;
    changed[i] = static_cast<char>(changed[i] ^ 0x10);
    EXPECT_FALSE(CTokenMelagData(Bytes(changed)).IsValid()) << "byte " << i;
  }
  EXPECT_TRUE(CTokenMelagCycleCounter(Bytes(CycleCounterPacket(7))).IsValid());
  EXPECT_TRUE(CTokenMelagDeviceId(Bytes(IdentityPacket(0x11, 1234))).IsValid());
}

TEST(MelagPackets, FieldsAreReadBigEndian) {
  EXPECT_EQ(CTokenMelagCycleCounter(Bytes(CycleCounterPacket(0x01020304))).GetCycleCounter(), 0x01020304u);
  EXPECT_EQ(CTokenMelagDeviceId(Bytes(IdentityPacket(0x11, 1234))).GetText(), "01234");
  EXPECT_EQ(CTokenMelagManufacturingYear(Bytes(IdentityPacket(0x10, 2008))).GetText(), "2008");
  const CTokenMelagData data(Bytes(DataPacket({.program = 0xA3, .error = 17, .minutes = 2, .seconds = 5})));
  EXPECT_TRUE(data.IsRunning());
  EXPECT_EQ(data.GetProgramFlags(), 0xA0u);
  EXPECT_EQ(data.GetErrorCode(), 17u);
  EXPECT_EQ(data.GetProgramSeconds(), 125u);
}

// Scale 1 and offset 0 everywhere: v is the raw value.
TEST(MelagPackets, CalibrationFollowsTheChannelsCurvesAndTables) {
  const std::string packet = CalibrationPacket({.table3 = {{0, 100}, {500, 200}}});
  const CTokenMelagCalibration calibration(Bytes(packet));
  ASSERT_TRUE(calibration.IsValid());
  struct Case {
    unsigned channel;
    unsigned raw;
    LONG expected;
  } cases[] = {
      {1, 0, 0},          // the curve's foot
      {2, 100, 2664},     // (25.6531 - sqrt(658.0813 - 100)) x 1312.844
      {4, 658, 33304},
      {7, 1000, 33678},   // above the curve's limit: its top, never no number
      {7, 65535, 33678},
      {3, 150, 250},      // on the table between (0, 100) and (500, 200)
      {3, 100, 100},      // not above the first point: the scaled value
      {3, 250, 250},      // beyond the last point: the scaled value
      {5, 321, 321},      // no table: the scaled value
      {6, 42, 42},
      {0, 42, 0},         // outside 1 to 7
      {8, 42, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(calibration.Calibrate(c.channel, c.raw), c.expected) << "channel " << c.channel << " raw " << c.raw;
  }
}

TEST(MelagPackets, CalibrationHonoursPresenceOffsetsAndTheChannelSwap) {
  Calibration settings;
  settings.channels[2] = {.scale = 2.0f, .offset = 10, .present = true};
  settings.channels[6] = {.scale = 0.5f, .offset = 4, .present = true};
  settings.channels[5].present = false;
  settings.channel1_as_2 = true;
  const std::string packet = CalibrationPacket(settings);
  const CTokenMelagCalibration calibration(Bytes(packet));
  EXPECT_EQ(calibration.Calibrate(6, 7), 5);     // (4 + 7) x 0.5, truncated
  EXPECT_EQ(calibration.Calibrate(5, 100), 0);   // not present
  // Channel 1 is read through channel 2: v = (10 + 40) x 2 = 100.
  EXPECT_EQ(calibration.Calibrate(1, 40), 2664);
  EXPECT_EQ(calibration.Calibrate(2, 40), 2664);

  const CTokenMelagCalibrationBase raw;
  for (unsigned channel : {1u, 2u, 3u, 4u, 5u, 7u}) EXPECT_EQ(raw.Calibrate(channel, 321), 321);
  EXPECT_EQ(raw.Calibrate(6, 321), 0);
}

TEST(MelagPackets, SamplesComeFromChannels1_2_7And3) {
  CTokenMelagData data(Bytes(DataPacket({.raw = {{4, 11}, {6, 22}, {8, 33}, {16, 44}, {10, 55}}})));
  data.SetSamples(CTokenMelagCalibrationBase());
  EXPECT_EQ(SampleOf(data, kSensor01), 11u);
  EXPECT_EQ(SampleOf(data, kSensor02), 22u);
  EXPECT_EQ(SampleOf(data, kSensor03), 44u);
  EXPECT_EQ(SampleOf(data, kSensor04), 33u);
}

TEST(MelagPackets, StageTextsAndProgramNames) {
  struct Case {
    const char* text;
    int code;
  } stages[] = {
      {"START", 3}, {"  vorvakuum  ", 4}, {"3.Fraktionierung", 7}, {"Steril. Beginn", 11}, {"STERILISIEREN", 11},
      {"str\xF6mungs-trocknen", 14}, {"STR\xD6MUNG", 14}, {"Vakuum-Trocknen", 15}, {"ENDE", 16},
      {"ENDE X", -1}, {"", -1},
  };
  for (const Case& c : stages) {
    EXPECT_EQ(CTokenMelagData(Bytes(DataPacket({.stage = c.text}))).GetStageCode(), c.code) << c.text;
  }
  struct Program {
    unsigned byte;
    const char* name;
  } programs[] = {{0x20, "Programme Universel"}, {0x24, "Test de Bowie & Dick"}, {0x28, "Programme Rapide B"},
                  {0x26, "Programme 6"}, {0x2F, "Programme 15"}};
  for (const Program& p : programs) {
    EXPECT_EQ(CTokenMelagData(Bytes(DataPacket({.program = p.byte}))).GetProgramName(), p.name) << p.byte;
  }
}

// What the cutter answers for a stream: the kinds of its tokens, then the
// bytes it keeps waiting.
struct Cut {
  std::vector<int> kinds;
  unsigned left = 0;
  std::string text;  // of the last protocol token
};

Cut CutAll(const std::string& stream) {
  CManagedObjectPtr<CParseDataMelag> data(new CParseDataMelag());
  data->Append(Bytes(stream), static_cast<unsigned>(stream.size()));
  Cut cut;
  while (CTokenPtr token = data->NextToken(nullptr)) {
    cut.kinds.push_back(token->GetKind());
    if (token->GetKind() == kKindProtocol) cut.text = static_cast<CTokenMelagProtocol&>(*token).GetText();
  }
  cut.left = data->GetLength();
  return cut;
}

TEST(MelagPackets, TheCutterTakesPacketsWaitsAndResynchronises) {
  const std::string data = DataPacket({});
  const std::string id = IdentityPacket(0x11, 5);
  const std::string year = IdentityPacket(0x10, 2008);
  const std::string garbage(140, 'x');
  struct Case {
    const char* name;
    std::string stream;
    std::vector<int> kinds;
    unsigned left;
  } cases[] = {
      {"each kind", data + CycleCounterPacket(1) + ProtocolPacket("a") + CalibrationPacket({}) + id + year +
                        StringTablePacket("zz"),
       {1, 2, 3, 4, 5, 6, 7}, 0},
      {"a short packet waits", data.substr(0, 50), {}, 50},
      // Too few bytes to rule out a long packet: the identity waits too.
      {"a complete short packet is taken", id + data.substr(0, 10), {5}, 10},
      {"garbage before a packet waits for 133 bytes", "xyz" + id, {}, 10},
      {"garbage before a packet is dropped to its SOH", garbage + id, {5}, 0},
      {"garbage without SOH is dropped whole", garbage, {}, 0},
      {"a packet with a wrong check is still consumed", data.substr(0, 88) + "\x7F" + id, {1, 5}, 0},
      {"an unknown letter is skipped", std::string("\x01Z", 2) + garbage + year, {6}, 0},
      {"a protocol waits for its ETX EOT", std::string("\x01O\x00\x00text", 8), {}, 8},
      // The end pair counts from index 4 ("O") and 5 ("Y") on.
      {"an early ETX EOT does not end a string table", std::string("\x01Y\x00\x03\x04", 5) + "\x03\x04", {7}, 0},
      // A text packet that never ends does not hold the stream forever.
      {"an endless protocol gives way", std::string("\x01O", 2) + std::string(kMaxTextPacketLength, 'p') + id, {5},
       0},
  };
  for (const Case& c : cases) {
    const Cut cut = CutAll(c.stream);
    EXPECT_EQ(cut.kinds, c.kinds) << c.name;
    EXPECT_EQ(cut.left, c.left) << c.name;
  }
  EXPECT_EQ(CutAll(ProtocolPacket("\x02Zyklus 42\x03\r\nOK")).text, "Zyklus 42\r\nOK");
}

TEST(MelagPackets, TheBufferIsBounded) {
  CManagedObjectPtr<CParseDataBinary> data(new CParseDataMelag());
  const std::string chunk(64 * 1024, '\x01');
  for (int i = 0; i < 80; ++i) data->Append(Bytes(chunk), static_cast<unsigned>(chunk.size()));
  EXPECT_EQ(data->GetLength(), kelo::parsers::kMaxBufferedBytes);
}

}  // namespace
}  // namespace kelo::parsers::melag
