#include "protocols/poll_simple/protocol_state_poll_shp_laboklav.h"

#include <cstdio>

#include "protocols/poll_simple/tests/poll_test_support.h"

namespace kelo::poll_simple {

namespace {

using namespace poll_test;

// Check sums of these fixtures computed with python3-crcmod (modbus).
const Bytes kAtZero = B({0x00, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x3D, 0xF7});
const Bytes kAtTwelve = B({0x00, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x01, 0xFD, 0xF4});
const Bytes kTwoRecords = B({0x00, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xAA, 0xBB, 0xCC, 0xDD, 0x00, 0x0C,
                             0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x3A, 0xEC});
const Bytes kEmptyAtTwelve = B({0x00, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                0x4D, 0x9E});

struct Laboklav : Driver {
  Laboklav() : Driver(CreateState<CProtocolStatePollShpLaboklav>) {}
};

TEST(ShpLaboklav, ReadsBlockAfterBlock) {
  Laboklav d;
  RunDialogue(d, {
                     {0, "", kAtZero, "", "at once"},
                     {50, kTwoRecords.substr(0, 10), "", "", "the head only"},
                     {50, kTwoRecords.substr(10), "", Record(1, kTwoRecords), "complete on the second read"},
                     {900, "", "", "", "one second after the request, not before"},
                     {1, "", kAtTwelve, "", "moved on by the block's 12 bytes"},
                     {100, kEmptyAtTwelve, "", Record(1, kEmptyAtTwelve)},
                     {901, "", kAtTwelve, "", "an empty block asks for the same position"},
                     {5000, "", "", "", "5000 ms after the request, not more"},
                     {1, "", kAtZero, "", "then from the start"},
                 });
}

// Invalid blocks: nothing reaches the parser, the input is dropped and the
// next request (a second after the previous one) starts over at 0.
TEST(ShpLaboklav, InvalidBlocksStartOver) {
  struct Case {
    const char* name;
    Bytes answer;
  } cases[] = {
      {"length not a multiple of 6, check sum right",
       B({0x00, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0x01, 0x02, 0x03, 0x04,
          0x05, 0x06, 0x07, 0xCA, 0xE1})},
      {"another address", B({0x01, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                              0x81, 0x5F})},
      {"another function", B({0x00, 0x9F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00})},
      {"bad check sum", kTwoRecords.substr(0, 26) + B({0x3A, 0xED})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Laboklav d;
    RunDialogue(d, {{0, "", kAtZero, ""}, {10, kTwoRecords, "", Record(1, kTwoRecords)}, {991, "", kAtTwelve, ""},
                    {10, c.answer, "", ""}});
    EXPECT_TRUE(d.State().GetInput().IsEmpty());
    RunDialogue(d, {{990, "", "", ""}, {1, "", kAtZero, ""}});
  }
}

TEST(ShpLaboklav, OnlyTheBlockIsPassedOn) {
  Laboklav d;
  RunDialogue(d, {{0, "", kAtZero, ""}, {10, kTwoRecords + "junk", "", Record(1, kTwoRecords)}});
}

TEST(ShpLaboklav, HugeAnnouncedLengthStaysBounded) {
  Laboklav d;
  d.Feed("");
  // A head announcing 65,532 data bytes; the bytes never end.
  d.Advance(10);
  d.Feed(B({0x00, 0x1F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFC}));
  for (int i = 0; i < 40; ++i) {
    d.Advance(10);
    EXPECT_EQ(d.Feed(Bytes(1000, '\0')).result, "");
    EXPECT_LE(d.State().GetInput().GetLength(), d.State().GetMaxInput());
  }
}

// The device side written independently: python3-crcmod frames the
// requests this reader must send and the blocks a device answers. Midway
// the device answers from a position of its own beyond 32 bits, and the
// reader goes on from there.
TEST(ShpLaboklav, LongReadAgainstCrcmod) {
  const char* script =
      "import crcmod.predefined\n"
      "f = crcmod.predefined.mkPredefinedCrcFun('modbus')\n"
      "def crc(b): c = f(bytes(b)); return b + bytes([c & 255, c >> 8])\n"
      "position = 0\n"
      "for n in range(40):\n"
      "    d = 6 * ((n * 7) % 43)\n"
      "    request = crc(bytes([0, 0x1F]) + position.to_bytes(6, 'big') + bytes([0, 1]))\n"
      "    if n == 20: position = 0x123456789A\n"
      "    block = crc(bytes([0, 0x1F]) + position.to_bytes(6, 'big') + bytes([n, 0, 0, 0]) + d.to_bytes(2, 'big')"
      " + bytes((n + i) & 255 for i in range(d)))\n"
      "    print(request.hex(), block.hex())\n"
      "    position += d\n";
  std::string command = "/usr/bin/python3 -c \"" + std::string(script) + "\"";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  auto unhex = [](const std::string& hex) {
    Bytes b;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) b += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return b;
  };
  std::vector<std::pair<Bytes, Bytes>> exchanges;
  char request[64], block[1024];
  while (fscanf(pipe, "%63s %1023s", request, block) == 2) exchanges.emplace_back(unhex(request), unhex(block));
  ASSERT_EQ(pclose(pipe), 0) << "python3-crcmod missing";
  ASSERT_EQ(exchanges.size(), 40u);
  Laboklav d;
  for (size_t n = 0; n < exchanges.size(); ++n) {
    SCOPED_TRACE(n);
    d.Advance(1001);
    ASSERT_EQ(Hex(d.Feed("").sent), Hex(exchanges[n].first));
    d.Advance(10);
    ASSERT_EQ(d.Feed(exchanges[n].second).result, Record(1, exchanges[n].second));
  }
}

}  // namespace

}  // namespace kelo::poll_simple
