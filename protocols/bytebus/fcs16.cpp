#include "protocols/bytebus/fcs16.h"

#include <array>

namespace kelo::bytebus {

namespace {

constexpr std::array<WORD, 256> MakeTable() {
  std::array<WORD, 256> table{};
  for (unsigned i = 0; i < 256; ++i) {
    unsigned v = i;
    for (int bit = 0; bit < 8; ++bit) v = (v & 1) ? (v >> 1) ^ 0x8408 : v >> 1;
    table[i] = static_cast<WORD>(v);
  }
  return table;
}

constexpr std::array<WORD, 256> kTable = MakeTable();
static_assert(kTable[1] == 0x1189 && kTable[255] == 0x0F78);

}  // namespace

void CFcs16::Update(BYTE value) {
  register_ = static_cast<WORD>((register_ >> 8) ^ kTable[(register_ ^ value) & 0xFF]);
}

void CFcs16::UpdateBlock(const BYTE* bytes, ULONG count, bool reset) {
  if (reset) Reset();
  for (ULONG i = 0; bytes != nullptr && i < count; ++i) Update(bytes[i]);
}

}  // namespace kelo::bytebus
