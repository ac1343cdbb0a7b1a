// The Cat link: the requests byte for byte, how the cutter takes replies
// from the buffer and refuses short or corrupted ones, the items of a
// reply, and the program, result and sensor tables by model type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/tuttnauer_systec/cat/cat_family.h"
#include "parsers/tuttnauer_systec/cat/states_cat.h"
#include "parsers/tuttnauer_systec/cat/tests/cat_packets.h"
#include "parsers/tuttnauer_systec/cat/token_cat.h"

namespace kelo::parsers::tuttnauer::cat {

using kelo::corelib::CManagedObjectPtr;

namespace {

using namespace kelo::parsers::tuttnauer::cat::testing;

// Expected packets are written out whole: FE FE FE 01, the length N, N data bytes and their sum
// cut to eight bits. N is not part of the sum. For kFlags, B9 + 2D + 01 + 00 = E7; for the analog
// inputs of model type 0 the data add up to 0x105, which leaves 05.
TEST(CatLink, EveryRequestIsTheDevicesByteString) {
  struct Case {
    Command command;
    LONG model;
    const char* bytes;
  } cases[] = {
      {kAnalogInputs, 0, "FE FE FE 01 0B B9 0F 08 03 04 05 06 07 08 09 0B 05"},
      {kAnalogInputs, 1, "FE FE FE 01 07 B9 0F 04 00 01 03 05 D5"},
      {kAnalogInputs, 2, "FE FE FE 01 05 B9 0F 02 00 02 CC"},
      {kAnalogInputs, 3, "FE FE FE 01 11 B9 0F 0E 00 01 02 03 0A 0B 0C 0D 0E 0F 10 11 12 13 6D"},
      {kAnalogInputs, 4, "FE FE FE 01 09 B9 0F 06 00 01 02 03 07 0A E5"},
      {kByteFlags, 2, "FE FE FE 01 09 B9 3C 06 00 02 04 06 0E 10 25"},
      {kByteFlags, 0, "FE FE FE 01 09 B9 3C 06 00 02 04 06 0F 11 27"},
      {kByteFlags, 1, "FE FE FE 01 09 B9 3C 06 00 02 04 06 0F 11 27"},
      {kByteFlags, 3, "FE FE FE 01 09 B9 3C 06 00 02 04 06 0F 11 27"},
      {kByteFlags, 4, "FE FE FE 01 09 B9 3C 06 00 02 04 06 0F 11 27"},
      {kFlags, 0, "FE FE FE 01 04 B9 2D 01 00 E7"},
      {kFlags, 4, "FE FE FE 01 04 B9 2D 01 00 E7"},
      {kParameters, 0, "FE FE FE 01 04 B9 28 01 0D EF"},
      {kParameters, 3, "FE FE FE 01 04 B9 28 01 0D EF"},
      // No request for a model type the parser does not know.
      {kByteFlags, -1, ""},
      {kAnalogInputs, 5, ""},
      {kFlags, 5, ""},
  };
  // An empty expected text demands an empty request, not a packet with a count of 0.
  for (const Case& c : cases) EXPECT_EQ(Hex(Request(c.command, c.model)), c.bytes) << c.command << "/" << c.model;
  // Both flags steps must give the same request. Model type 3 has a different request for each of
  // the four commands, so a step mapped to the wrong command shows.
  const std::vector<std::pair<PollStep, Command>> steps = {{kStepFlags, kFlags},
                                                           {kStepAnalogInputs, kAnalogInputs},
                                                           {kStepFlagsAgain, kFlags},
                                                           {kStepByteFlags, kByteFlags},
                                                           {kStepParameters, kParameters}};
  for (const auto& [step, command] : steps) EXPECT_EQ(RequestOfStep(step, 3), Request(command, 3)) << step;
}

struct Cut {
  // The other numbers are 1 for byte flags, 2 for flags, 3 for analog inputs and 4 for parameters.
  std::vector<int> kinds;  // 0: a packet no state may use
  // Bytes still waiting in the buffer once NextToken has no more to give.
  unsigned left = 0;
};

// Appends the stream in one piece and drains it. The size is passed along because the streams
// contain zero bytes, which would end a C string early.
Cut CutAll(const std::string& stream) {
  CManagedObjectPtr<CParseDataCat> data(new CParseDataCat());
  data->Append(reinterpret_cast<const BYTE*>(stream.data()), static_cast<unsigned>(stream.size()));
  Cut cut;
  while (CTokenPtr token = data->NextToken(nullptr)) cut.kinds.push_back(token->IsValid() ? token->GetKind() : 0);
  // Read only after the loop, when what remains is a possible beginning of a packet.
  cut.left = data->GetLength();
  return cut;
}

// Two outcomes must be kept apart. A packet with a wrong sum still yields a token, an invalid one
// shown as 0, which lets the states count refusals; a packet with a bad length, tag or command
// yields none and leaves no trace in kinds.
TEST(CatLink, TheCutterTakesRepliesAndRefusesWhatItCannotRead) {
  const std::string flags = Flags(7);
  std::string bad_sum = flags;
  // Only the checksum changes, so the frame, tag and command stay right and the sum alone is the
  // reason for the refusal.
  bad_sum.back() = static_cast<char>(bad_sum.back() + 1);
  // N = 2: too short for tag, command and count; nothing past N is read.
  const std::string short_packet("\xFE\xFE\xFE\x01\x02\xB9\x3C\xF5", 8);
  struct Case {
    const char* name;
    std::string stream;
    std::vector<int> kinds;
    // Tells waiting from clearing: "ab FE FE" keeps the 2 bytes that may open a packet, while nine
    // bytes 01 leave 0. In the last case the length claims 0x20 = 32 bytes, and the 30 zeros make
    // sure they are there, so the sum is really checked instead of the packet waiting for more.
    unsigned left;
  } cases[] = {
      {"each command", ByteFlagsReply({}) + flags + Parameters(1) + AnalogInputs({{0, 1}}), {1, 2, 4, 3}, 0},
      {"one byte before a packet is lost", std::string("\x00\xFE\xFE\xFE", 4) + flags.substr(3), {2}, 0},
      {"garbage without a length is not waited for", "xyz" + flags, {2}, 0},
      {"a buffer without a start is cleared", std::string(9, '\x01'), {}, 0},
      {"a start cut by the buffer's end waits", "ab\xFE\xFE", {}, 2},
      {"a cut packet waits", flags.substr(0, 9), {}, 9},
      {"N below 3 is dropped", short_packet + flags, {2}, 0},
      {"N = 0 is dropped", std::string("\xFE\xFE\xFE\x01\x00\x00", 6) + flags, {2}, 0},
      {"a wrong sum is refused", bad_sum + flags, {0, 2}, 0},
      {"an unknown command is dropped", Packet({0xB9, 0x11, 0x00}) + flags, {2}, 0},
      {"a wrong tag is dropped", Packet({0xB8, 0x2D, 0x00}) + flags, {2}, 0},
      // The sum fails: the length byte may be the corrupted one, so the
      // packet inside is still found.
      {"a corrupted length swallows no packet",
       std::string("\xFE\xFE\xFE\x01\x20\xB9", 6) + flags + std::string(30, '\0'),
       {0, 2},
       0},
  };
  for (const Case& c : cases) {
    const Cut cut = CutAll(c.stream);
    EXPECT_EQ(cut.kinds, c.kinds) << c.name;
    EXPECT_EQ(cut.left, c.left) << c.name;
  }
}

TEST(CatLink, ItemsAreReadAsTheCountSaysAndOnlyInsideThePacket) {
  // Builds the token straight from the bytes, without the cutter, so counts that disagree with the
  // data reach GetItems. The lambda returns by value, so the items outlive the temporary token.
  auto items_of = [](const std::string& packet) {
    return CTokenCat(reinterpret_cast<const BYTE*>(packet.data()), static_cast<unsigned>(packet.size())).GetItems();
  };
  // Analog values take two bytes, high byte first, and are unsigned: 0xFFFF stays 65535.
  EXPECT_EQ(items_of(AnalogInputs({{0, 0x0547}, {19, 0xFFFF}})), (Items{{0, 0x0547}, {19, 0xFFFF}}));
  // Byte flags take one byte per value, so the item size follows from the command.
  EXPECT_EQ(items_of(ByteFlagsReply({.program = 4, .cycle_state = 5, .error = 3, .sterilised = 1})),
            (Items{{0, 4}, {2, 0}, {4, 5}, {6, 0}, {15, 3}, {17, 1}}));
  // A count of 9 over two items, and an item cut by the checksum.
  EXPECT_EQ(items_of(Packet({0xB9, 0x0F, 0x09, 0x00, 0x01, 0x02, 0x01, 0x03, 0x04})),
            (Items{{0, 0x0102}, {1, 0x0304}}));
  // Input 1 has only its high byte 03 here. The next byte is the checksum and must not be taken as
  // the low byte, so the whole item is left out.
  EXPECT_EQ(items_of(Packet({0xB9, 0x0F, 0x02, 0x00, 0x01, 0x02, 0x01, 0x03})), (Items{{0, 0x0102}}));
  // The numbers 14 and 16 are those of model type 2; ReadByteFlags accepts them without being told
  // the model type.
  const ByteFlags flags = ReadByteFlags(Items{{0, 9}, {4, 5}, {14, 3}, {16, 1}});
  EXPECT_EQ(flags.program, 9u);
  EXPECT_EQ(flags.cycle_state, 5u);
  EXPECT_EQ(flags.error, 3u);
  EXPECT_EQ(flags.sterilised, 1u);
  // A missing item must stay distinct from a state of 0.
  EXPECT_FALSE(ReadByteFlags(Items{{1, 1}}).cycle_state.has_value());
}

TEST(CatLink, ProgramsResultsAndSensorsFollowTheModelType) {
  // The rows lie on both sides of where the name tables end (13 and 14, 8 and 9), and model types
  // -1 and 7 reach the default branch.
  struct Program {
    unsigned number;
    LONG model;
    const char* name;
  } programs[] = {
      {0, 0, "1-Instruments"},    {13, 4, "14-Test BD"},     {14, 0, "Programme 15"},  {3, 2, "4-Prion"},
      {9, 2, "Programme 9"},      {9, 3, "Programme 10"},    {0, 3, "Programme 1"},    {9, 1, "Programme 9"},
      {8, 1, "9-Sec uniquement"}, {1, -1, "2-ASec"},         {5, 7, "6-Lent"},
  };
  for (const Program& p : programs) EXPECT_EQ(ProgramName(p.number, p.model), p.name) << p.number << "/" << p.model;
  // No program number must not read as program 0, which has a name.
  EXPECT_EQ(ProgramName(std::nullopt, 0), "");
  struct Result {
    unsigned error;
    std::optional<unsigned> sterilised;
    LONG model;
    // The texts are single-byte encoded. Where an e follows \xE9 the literal is split, since the
    // compiler would otherwise read the e as another hex digit.
    const char* text;
  } results[] = {
      {0, 1, 0, "OK - St\xE9rilis\xE9"},
      {0, 1, 3, "OK - St\xE9rilis\xE9"},
      {0, 0, 4, "OK - Pas st\xE9rilis\xE9"},
      {0, std::nullopt, 0, "OK"},
      {3, 1, 0, "Temp\xE9rature chambre \xE9lev\xE9" "e"},
      {21, 0, 0, "Pas de source d'eau pour la pompe"},
      {22, 0, 0, "Erreur 22"},
      {11, 0, 1, "Porte ouverte"},
      {21, 0, 9, "Echec du test"},
      {23, 0, 2, "Baisse de temp\xE9rature serpentin - dysfonctionnements du capteur"},
      {24, 0, 2, "Erreur 24"},
  };
  for (const Result& r : results) EXPECT_EQ(ResultText(r.error, r.sterilised, r.model), r.text) << r.error;
  // The sensor keys differ only in their first group, so the checks below spell out just that
  // part.
  const std::string tail = "-3156-40FB-A650-C6AE96B932CF}";
  // Wrapped in std::string to compare the characters; two const char* would be compared as
  // addresses. Inputs 10 and 11 are tried with model type 3 as well, where each has its own
  // sensor.
  EXPECT_EQ(std::string(SensorOfInput(11, 0)), "{7A129CDB" + tail) << "Sensor05 for model type 0";
  EXPECT_EQ(std::string(SensorOfInput(11, 3)), "{7A129CDC" + tail) << "Sensor12";
  EXPECT_EQ(std::string(SensorOfInput(10, 3)), "{7A129CDB" + tail) << "Sensor05";
  EXPECT_EQ(std::string(SensorOfInput(4, 0)), "{7A129CD5" + tail) << "Sensor10";
  EXPECT_EQ(std::string(SensorOfInput(19, 0)), "{7A129CE4" + tail) << "Sensor20";
  // The table holds 20 sensors, so 19 is the last valid input and 20 the first without one.
  EXPECT_EQ(SensorOfInput(20, 0), nullptr);
}

// Whatever arrives, the cutter leaves no more than a packet's beginning.
TEST(CatLink, EveryCallLeavesLessThanTheLongestPacket) {
  CManagedObjectPtr<CParseDataCat> data(new CParseDataCat());
  std::string noise;
  // The noise is computed from i alone, so each run sees the same bytes and a failure repeats at
  // the same offset. About one byte in five is FE, the byte that opens a packet.
  for (unsigned i = 0; i < 8192; ++i) noise.push_back(static_cast<char>((i * 67 + (i >> 3)) % 5 == 0 ? 0xFE : i * 31));
  // 8192 is no multiple of 17, so the last piece is shorter: substr stops at the end and gives 15
  // bytes.
  for (std::size_t done = 0; done < noise.size(); done += 17) {
    const std::string piece = noise.substr(done, 17);
    data->Append(reinterpret_cast<const BYTE*>(piece.data()), static_cast<unsigned>(piece.size()));
    // Tokens are discarded; the loop only drains the buffer, as the length is judged after the
    // last call.
    while (data->NextToken(nullptr)) {
    }
    // The + 1 allows exactly kLeftAfterCall bytes to remain. ASSERT ends the test at the first
    // excess and names the offset.
    ASSERT_LT(data->GetLength(), TuttnauerCatFamily::kLeftAfterCall + 1) << "after " << done;
  }
}

}  // namespace
}  // namespace kelo::parsers::tuttnauer::cat
