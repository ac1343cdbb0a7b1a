#include "parsers/framework/parse_filter_utf8.h"

#include <cstring>

#include "parsers/framework/parse_filter_blocks.h"
#include "platform/text/code_page.h"

namespace kelo::parsers {

using kelo::parsers::filter_blocks::ByteBlock;
using kelo::parsers::filter_blocks::FilterRunByBlocks;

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
  state_ = kAccept;
  code_point_ = 0;
}

bool CParseFilterUtf8Ext2::Transform(char* scratch) {
  auto byte = static_cast<std::uint8_t>(scratch[0]);
  // ASCII outside a sequence is itself in every ANSI code page.
  if (byte < 0x80 && state_ == kAccept) return true;
  std::uint32_t type = kClass[byte];
  code_point_ = state_ != kAccept ? (code_point_ << 6) | (byte & 0x3Fu) : (0xFFu >> type) & byte;
  state_ = kTransition[state_ * 16 + type];
  if (state_ != kAccept) {
    if (state_ == kReject) Reset();
    return false;
  }
  FollowCodePage();
  std::memcpy(scratch, Encode(code_point_), 4);
  Reset();
  return true;
}

void CParseFilterUtf8Ext2::FollowCodePage() {
  UINT codePage = GetACP();
  if (codePage == encoded_code_page_) return;
  for (Encoded& slot : encoded_) slot.codePoint = 0;
  encoded_code_page_ = codePage;
}

const char* CParseFilterUtf8Ext2::Encode(std::uint32_t codePoint) {
  // A printout repeats its few non-ASCII characters on every line: each is
  // converted once for the code page in force.
  Encoded& slot = encoded_[codePoint % kEncodedSlots];
  if (slot.codePoint != codePoint) {
    slot.codePoint = codePoint;
    EncodeAnsi(codePoint, slot.bytes);
  }
  return slot.bytes;
}

void CParseFilterUtf8Ext2::EncodeAnsi(std::uint32_t codePoint, char* out) {
  char16_t units[2];
  int count = 1;
  if (codePoint > 0xFFFF) {
    units[0] = static_cast<char16_t>(0xD7C0 + (codePoint >> 10));
    units[1] = static_cast<char16_t>(0xDC00 | (codePoint & 0x3FF));
    count = 2;
  } else {
    units[0] = static_cast<char16_t>(codePoint);
  }
  std::memset(out, 0, 4);
  int written = WideCharToMultiByte(CP_ACP, 0, units, count, out, 4, nullptr, nullptr);
  if (written <= 0) {
    std::memset(out, 0, 4);
    out[0] = '?';
  }
}

unsigned CParseFilterUtf8Ext2::FilterRunInto(const char* in, unsigned count, char* out) {
  // Outside a sequence ASCII stays as it is; a lead byte takes the bytes of
  // its sequence one by one until it completes or fails. A sequence cut by
  // the end of a run goes on at the start of the next.
  auto sequence = [this](const char* run, unsigned length, char* kept_bytes, unsigned& at, unsigned& kept) {
    // A whole two-byte sequence, the most common kind, is decoded at once:
    // the automaton would accept it just so.
    auto lead = static_cast<std::uint8_t>(run[at]);
    if (state_ == kAccept && lead >= 0xC2 && lead <= 0xDF && length - at >= 2 &&
        (static_cast<std::uint8_t>(run[at + 1]) & 0xC0u) == 0x80u) {
      kept_bytes[kept++] = Encode(((lead & 0x1Fu) << 6) | (static_cast<std::uint8_t>(run[at + 1]) & 0x3Fu))[0];
      at += 2;
      return;
    }
    do {
      char scratch[4] = {run[at++], 0, 0, 0};
      if (Transform(scratch)) kept_bytes[kept++] = scratch[0];
    } while (state_ != kAccept && at < length);
  };
  // The code page is taken as it stands when the run starts.
  FollowCodePage();
  unsigned at = 0;
  unsigned kept = 0;
  if (state_ != kAccept) sequence(in, count, out, at, kept);
  return FilterRunByBlocks(
      in, count, out, [](const ByteBlock& block) { return block.HighBitSet(); }, sequence, at, kept);
}

}  // namespace kelo::parsers
