#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "protocols/bytebus/bytebus_frame.h"
#include "protocols/bytebus/fcs16.h"

using kelo::bytebus::CFcs16;

namespace {

using kelo::bytebus::Bytes;

WORD Fcs(const Bytes& bytes) {
  CFcs16 fcs;
  fcs.UpdateBlock(bytes.data(), static_cast<ULONG>(bytes.size()), true);
  return fcs.GetValue();
}

TEST(ByteBusFcs, KnownValues) {
  struct Case {
    std::string text;
    WORD fcs;
  } cases[] = {
      {"123456789", 0x906E},  // the CRC-16/X-25 check value
      {"", 0x0000},
      {std::string("\x01\x93", 2), Fcs({0x01, 0x93})},
  };
  for (const Case& c : cases) EXPECT_EQ(Fcs(Bytes(c.text.begin(), c.text.end())), c.fcs) << c.text;
  // Running a body and its FCS (low byte first) through leaves the HDLC good residue.
  Bytes body{0x01, 0x10, 0x82, 0x00, 0x03};
  WORD v = Fcs(body);
  body.push_back(static_cast<BYTE>(v));
  body.push_back(static_cast<BYTE>(v >> 8));
  CFcs16 fcs;
  fcs.UpdateBlock(body.data(), static_cast<ULONG>(body.size()), true);
  EXPECT_EQ(static_cast<WORD>(~fcs.GetValue()), 0xF0B8);
}

TEST(ByteBusFcs, AgreesWithCrcmod) {
  std::mt19937 random(7);
  std::string script = "import crcmod.predefined as p\nf=p.mkCrcFun(\"x-25\")\n";
  std::vector<WORD> ours;
  for (int i = 0; i < 20; ++i) {
    Bytes bytes(random() % 64);
    for (BYTE& b : bytes) b = static_cast<BYTE>(random());
    ours.push_back(Fcs(bytes));
    script += "print(f(bytes([";
    for (BYTE b : bytes) script += std::to_string(b) + ",";
    script += "])))\n";
  }
  std::string command = "/usr/bin/python3 -c '" + script + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<WORD> theirs;
  unsigned value = 0;
  while (fscanf(pipe, "%u", &value) == 1) theirs.push_back(static_cast<WORD>(value));
  int status = pclose(pipe);
  ASSERT_EQ(status, 0) << "the python3-crcmod check failed (scripts/setup.sh installs it)";
  EXPECT_EQ(theirs, ours);
}

TEST(ByteBusFrame, EncodeDoublesEveryDleAndDecodesBack) {
  // Bodies whose data, or whose FCS, holds 0x10; the stuffed length follows the count of 0x10 bytes.
  std::vector<Bytes> bodies = {{0x01, 0x93}, {0x10, 0x10, 0x10}, {0x01, 0x10, 0x82, 0x10, 0x02, 0x10, 0x03}};
  std::mt19937 random(3);
  while (bodies.size() < 3000) {  // enough random bodies to hit FCS bytes of 0x10
    Bytes b(2 + random() % 6);
    for (BYTE& x : b) x = static_cast<BYTE>(random() % 4 == 0 ? 0x10 : random());
    bodies.push_back(b);
  }
  bool fcs_with_dle = false;
  for (const Bytes& body : bodies) {
    Bytes wire = kelo::bytebus::EncodeFrame(body);
    WORD v = Fcs(body);
    size_t dles = std::count(body.begin(), body.end(), 0x10) + ((v & 0xFF) == 0x10) + ((v >> 8) == 0x10);
    fcs_with_dle |= (v & 0xFF) == 0x10 || (v >> 8) == 0x10;
    ASSERT_EQ(wire.size(), body.size() + dles + 6);
    EXPECT_EQ(Bytes(wire.begin(), wire.begin() + 2), (Bytes{0x10, 0x02}));
    EXPECT_EQ(Bytes(wire.end() - 2, wire.end()), (Bytes{0x10, 0x03}));
    auto bounds = kelo::bytebus::FindFrame(wire);
    ASSERT_TRUE(bounds);
    EXPECT_EQ(bounds->end, wire.size() - 2);
    EXPECT_EQ(kelo::bytebus::DecodeFrame(wire, *bounds), body);
  }
  EXPECT_TRUE(fcs_with_dle);
  EXPECT_TRUE(kelo::bytebus::EncodeFrame(Bytes{}).empty());
}

TEST(ByteBusFrame, FindAndDecodeRefuse) {
  Bytes ua = kelo::bytebus::EncodeFrame(Bytes{0x01, 0x73});
  Bytes bad_fcs = ua;
  bad_fcs[4] ^= 1;
  Bytes short_body{0x10, 0x02, 0x01, 0x02, 0x10, 0x03};
  struct Case {
    const char* name;
    Bytes bytes;
    bool found;
  } cases[] = {
      {"stuffed DLE before STX is data", {0x10, 0x10, 0x02, 0x01, 0x10, 0x03}, false},
      {"no end yet", Bytes(ua.begin(), ua.end() - 1), false},
      {"wrong FCS", bad_fcs, true},
      {"body too short", short_body, true},
      {"end before start", {0x10, 0x03, 0x10, 0x02, 0x01}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto bounds = kelo::bytebus::FindFrame(c.bytes);
    ASSERT_EQ(bounds.has_value(), c.found);
    if (bounds) {
      EXPECT_FALSE(kelo::bytebus::DecodeFrame(c.bytes, *bounds).has_value());
    }
  }
}

}  // namespace
