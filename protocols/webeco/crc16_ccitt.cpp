#include "protocols/webeco/crc16_ccitt.h"

#include <array>

namespace kelo::webeco {

namespace {

constexpr WORD kPolynomial = 0x1021;

// Built on first use; the initialisation of a local static is thread-safe.
const std::array<WORD, 256>& Table() {
  static const std::array<WORD, 256> table = [] {
    std::array<WORD, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
      WORD value = static_cast<WORD>(i << 8);
      for (int bit = 0; bit < 8; ++bit)
        value = (value & 0x8000) ? static_cast<WORD>((value << 1) ^ kPolynomial) : static_cast<WORD>(value << 1);
      t[i] = value;
    }
    return t;
  }();
  return table;
}

}  // namespace

WORD CCrc16Ccitt::Compute(const BYTE* data, ULONG length) {
  const auto& table = Table();
  WORD value = 0;
  for (ULONG i = 0; data != nullptr && i < length; ++i)
    value = static_cast<WORD>((value << 8) ^ table[((value >> 8) ^ data[i]) & 0xFF]);
  return value;
}

}  // namespace kelo::webeco
