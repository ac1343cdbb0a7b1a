// Byte moves for the short texts of token building: a group or a value is
// mostly a few characters, for which a library call's set-up costs more
// than the move itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kelo::parsers {

namespace detail {

struct Bytes16 {
  std::uint64_t low;
  std::uint64_t high;
};

// Copies n bytes, sizeof(TWord) <= n <= 2 * sizeof(TWord), as two words
// that may overlap.
template <class TWord>
inline void CopyTwoWords(char* out, const char* in, std::size_t n) {
  TWord head;
  TWord tail;
  std::memcpy(&head, in, sizeof(TWord));
  std::memcpy(&tail, in + n - sizeof(TWord), sizeof(TWord));
  std::memcpy(out, &head, sizeof(TWord));
  std::memcpy(out + n - sizeof(TWord), &tail, sizeof(TWord));
}

}  // namespace detail

// Copies n bytes; in and out do not overlap. Up to 32 bytes with moves of a
// fixed size, no loop and no call.
inline void CopyShort(char* out, const char* in, std::size_t n) {
  if (n > 32) {
    std::memcpy(out, in, n);
  } else if (n >= 16) {
    detail::CopyTwoWords<detail::Bytes16>(out, in, n);
  } else if (n >= 8) {
    detail::CopyTwoWords<std::uint64_t>(out, in, n);
  } else if (n >= 4) {
    detail::CopyTwoWords<std::uint32_t>(out, in, n);
  } else if (n != 0) {
    out[0] = in[0];
    out[n / 2] = in[n / 2];
    out[n - 1] = in[n - 1];
  }
}

// strlen, counting the first bytes itself: reads no byte behind the zero.
inline std::size_t ShortLength(const char* text) {
  for (std::size_t n = 0; n < 16; ++n) {
    if (text[n] == '\0') return n;
  }
  return 16 + std::strlen(text + 16);
}

}  // namespace kelo::parsers
