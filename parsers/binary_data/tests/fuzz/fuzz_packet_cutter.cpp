// Fuzz target of the packet cutter on its own, under a family of packets
// "STX, length, payload" whose behaviour the first byte chooses: bit 0 a
// resynchronisation that drops nothing (the cutter must still move on), bit
// 1 tokens without a unit (each must still consume). The rest arrives in
// pieces of the size the second byte gives, and after each piece every
// packet is cut.
// Caps: no call of NextToken returns without progress (a token consumed at
// least one byte, no token leaves only an incomplete packet or nothing),
// the buffer never holds more than its bound, and no more tokens come out
// than bytes went in.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "parsers/binary_data/parse_data_packets.h"
#include "parsers/stream/token_stream.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::parsers::CParseDataPackets;
using kelo::parsers::CTokenPtr;
using kelo::parsers::CTokenStream;

namespace {

using kelo::sys::testing::Require;

constexpr BYTE kStart = 0x02;
constexpr std::size_t kHeader = 2;
// A payload length that gives a token without a unit when asked for.
constexpr BYTE kNoUnit = 0xFF;

class CTokenPacket : public CTokenStream {
 public:
  explicit CTokenPacket(unsigned unit_length) : CTokenStream(unit_length) {}
  int GetKind() const override { return 1; }
};

class CParseDataFamily : public CParseDataPackets {
 public:
  explicit CParseDataFamily(BYTE mode) : lazy_(mode & 1), unitless_(mode & 2) {}

  // Whether the buffer begins with a packet that more bytes would complete.
  bool WaitsForMore() const {
    const BYTE* data = GetData();
    return GetLength() > 0 && data[0] == kStart && (GetLength() < kHeader || GetLength() < kHeader + data[1]);
  }

 protected:
  CTokenPtr Recognise(bool* need_more) const override {
    const BYTE* data = GetData();
    if (data[0] != kStart) return {};
    if (GetLength() < kHeader || GetLength() < kHeader + data[1]) {
      *need_more = true;
      return {};
    }
    const bool no_unit = unitless_ && data[1] == kNoUnit;
    return CTokenPtr(new CTokenPacket(no_unit ? 0 : static_cast<unsigned>(kHeader + data[1])));
  }
  void Resynchronise() override {
    if (lazy_) return;
    const BYTE* data = GetData();
    unsigned next = 1;
    while (next < GetLength() && data[next] != kStart) ++next;
    Consume(next);
  }

 private:
  bool lazy_;
  bool unitless_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const BYTE mode = data[0];
  const std::size_t piece = (data[1] % 97) + 1;
  data += 2;
  size -= 2;
  CParseDataFamily family(mode);
  std::size_t tokens = 0;
  for (std::size_t done = 0; done < size; done += piece) {
    const std::size_t n = size - done < piece ? size - done : piece;
    Require(family.Append(data + done, static_cast<unsigned>(n)));
    Require(family.GetLength() <= kelo::parsers::kMaxBufferedBytes);
    for (;;) {
      const unsigned before = family.GetLength();
      CTokenPtr token = family.NextToken(nullptr);
      if (!token) {
        Require(family.GetLength() <= before);
        Require(family.GetLength() == 0 || family.WaitsForMore());
        break;
      }
      Require(family.GetLength() < before);
      Require(++tokens <= done + n);
    }
  }
  return 0;
}
