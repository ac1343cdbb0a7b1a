/*
 * Converts between UTF-8 and UTF-16, one code point at a time. Decoding reads a sequence, then
 * appends it as one or two UTF-16 units; encoding joins surrogate pairs first, then writes one to
 * four bytes. In both directions malformed input ends a strict call with nullopt, while a lenient
 * call puts U+FFFD in its place and goes on.
 */
#include "platform/text/codecs.h"

namespace kelo::text::detail {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Expects a code point up to U+10FFFF that is no surrogate, which ReadSequence ensures. Above
// U+FFFF it is split in two: U+1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give 0xD83D and
// whose lower ten bits 0x200 give 0xDE00.
void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

// Length of the well-formed sequence at `i`, or 0; on 0, `bad` is the length
// of the maximal invalid prefix (at least 1), so that one U+FFFD stands for it.
int ReadSequence(std::string_view s, std::size_t i, char32_t& cp, int& bad) {
  auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = at(i);
  bad = 1;
  if (b < 0x80) {
    cp = b;
    return 1;
  }
  int need;
  unsigned char lo = 0x80, hi = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    need = 1;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    need = 2;
    cp = b & 0x0F;
    if (b == 0xE0) lo = 0xA0;  // overlong
    if (b == 0xED) hi = 0x9F;  // surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    need = 3;
    cp = b & 0x07;
    if (b == 0xF0) lo = 0x90;  // overlong
    if (b == 0xF4) hi = 0x8F;  // beyond U+10FFFF
  } else {
    // A stray continuation byte, 0xC0, 0xC1 or anything above 0xF4 cannot start a sequence.
    return 0;
  }
  for (int k = 1; k <= need; ++k) {
    if (i + k >= s.size()) return 0;
    unsigned char c = at(i + k);
    if (c < lo || c > hi) return 0;
    // The narrowed range holds for the second byte only; later ones may be anything from 0x80 to
    // 0xBF.
    lo = 0x80;
    hi = 0xBF;
    cp = (cp << 6) | (c & 0x3F);
    // Counts the bytes accepted so far. For E2 82 41 it is 2 when 0x41 fails, so one U+FFFD
    // replaces E2 82 and the caller reads 0x41 afresh as 'A'.
    bad = k + 1;
  }
  return need + 1;
}

}  // namespace

std::optional<std::u16string> DecodeUtf8(std::string_view bytes, bool strict) {
  std::u16string out;
  // Enough for any input, as no sequence yields more UTF-16 units than it has bytes.
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    char32_t cp = 0;
    int bad = 1;
    int n = ReadSequence(bytes, i, cp, bad);
    if (n == 0) {
      if (strict) return std::nullopt;
      out.push_back(kReplacement);
      i += static_cast<std::size_t>(bad);
      continue;
    }
    AppendUtf16(out, cp);
    i += static_cast<std::size_t>(n);
  }
  return out;
}

std::optional<std::string> EncodeUtf8(std::u16string_view text, bool strict) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDFFF) {
      // The bound on cp rejects a low surrogate that comes first, and the size check keeps a high
      // surrogate at the end from reading past the text.
      bool pair = cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
      if (pair) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
        ++i;
      } else {
        if (strict) return std::nullopt;
        cp = kReplacement;
      }
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace kelo::text::detail
