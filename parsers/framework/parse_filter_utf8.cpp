#include "parsers/framework/parse_filter_utf8.h"

#include <cstring>

#include "platform/text/code_page.h"

namespace {

constexpr std::uint32_t kAccept = 0;
constexpr std::uint32_t kReject = 1;

// Character classes and the state transitions of the well-known compact
// UTF-8 automaton: 9 states of 16 class columns; 0 accepts, 1 rejects.
// clang-format off
constexpr std::uint8_t kClass[256] = {
  0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0, 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
  0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0, 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
  0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0, 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
  0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0, 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
  1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1, 9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,
  7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7, 7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,
  8,8,2,2,2,2,2,2,2,2,2,2,2,2,2,2, 2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,
  10,3,3,3,3,3,3,3,3,3,3,3,3,4,3,3, 11,6,6,6,5,8,8,8,8,8,8,8,8,8,8,8,
};
constexpr std::uint8_t kTransition[9 * 16] = {
  0,1,2,3,5,8,7,1,1,1,4,6,1,1,1,1,
  1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,
  1,0,1,1,1,1,1,0,1,0,1,1,1,1,1,1,
  1,2,1,1,1,1,1,2,1,2,1,1,1,1,1,1,
  1,1,1,1,1,1,1,2,1,1,1,1,1,1,1,1,
  1,2,1,1,1,1,1,1,1,2,1,1,1,1,1,1,
  1,1,1,1,1,1,1,3,1,3,1,1,1,1,1,1,
  1,3,1,1,1,1,1,3,1,3,1,1,1,1,1,1,
  1,3,1,1,1,1,1,1,1,1,1,1,1,1,1,1,
};
// clang-format on

}  // namespace

void CParseFilterUtf8Ext2::Reset() {
  m_state = kAccept;
  m_codePoint = 0;
}

bool CParseFilterUtf8Ext2::Transform(char* scratch) {
  auto byte = static_cast<std::uint8_t>(scratch[0]);
  // ASCII outside a sequence is itself in every ANSI code page.
  if (byte < 0x80 && m_state == kAccept) return true;
  std::uint32_t type = kClass[byte];
  m_codePoint = m_state != kAccept ? (m_codePoint << 6) | (byte & 0x3Fu) : (0xFFu >> type) & byte;
  m_state = kTransition[m_state * 16 + type];
  if (m_state != kAccept) {
    if (m_state == kReject) Reset();
    return false;
  }
  char16_t units[2];
  int count = 1;
  if (m_codePoint > 0xFFFF) {
    units[0] = static_cast<char16_t>(0xD7C0 + (m_codePoint >> 10));
    units[1] = static_cast<char16_t>(0xDC00 | (m_codePoint & 0x3FF));
    count = 2;
  } else {
    units[0] = static_cast<char16_t>(m_codePoint);
  }
  char out[4] = {0, 0, 0, 0};
  int written = WideCharToMultiByte(CP_ACP, 0, units, count, out, 4, nullptr, nullptr);
  if (written <= 0) out[0] = '?';
  for (int i = 0; i < 4; ++i) scratch[i] = out[i];
  Reset();
  return true;
}

unsigned CParseFilterUtf8Ext2::FilterRun(char* bytes, unsigned count) {
  unsigned kept = 0;
  unsigned i = 0;
  while (i < count) {
    if (m_state == kAccept) {
      // ASCII outside a sequence stays as it is: eight bytes at a time
      // while none has its high bit set.
      unsigned from = i;
      while (i + 8 <= count) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        if ((word & 0x8080808080808080ull) != 0) break;
        i += 8;
      }
      while (i < count && static_cast<std::uint8_t>(bytes[i]) < 0x80) ++i;
      if (kept != from) std::memmove(bytes + kept, bytes + from, i - from);
      kept += i - from;
      if (i == count) break;
    }
    char scratch[4] = {bytes[i], 0, 0, 0};
    if (Transform(scratch)) bytes[kept++] = scratch[0];
    ++i;
  }
  return kept;
}
