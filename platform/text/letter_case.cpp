// Letter case by our own tables, so that results never depend on the C
// library's locale.
#include <array>
#include <atomic>
#include <unordered_map>

#include "platform/base/mutex.h"
#include "platform/text/code_page.h"

namespace kelo::text {
namespace {

// Latin Extended-A alternates upper (even) and lower (odd) except in the two
// runs where the pairs start on an odd code point.
bool OddUpperRun(char16_t c) { return (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E); }
bool PairedLatinA(char16_t c) {
  return (c >= 0x0100 && c <= 0x012F) || (c >= 0x0132 && c <= 0x0137) || OddUpperRun(c) ||
         (c >= 0x014A && c <= 0x0177);
}

}  // namespace

char16_t ToUpperWide(char16_t c) {
  if (c >= u'a' && c <= u'z') return c - 32;
  if (c < 0x80) return c;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
  if (c == 0xFF) return 0x0178;
  if (PairedLatinA(c)) {
    bool lower = OddUpperRun(c) ? (c % 2 == 0) : (c % 2 == 1);
    return lower ? c - 1 : c;
  }
  if (c == 0x0192) return 0x0191;
  if (c >= 0x03B1 && c <= 0x03C9 && c != 0x03C2) return c - 32;
  if (c == 0x03C2) return 0x03A3;
  if (c == 0x03AC) return 0x0386;
  if (c >= 0x03AD && c <= 0x03AF) return c - 37;
  if (c == 0x03CC) return 0x038C;
  if (c == 0x03CD || c == 0x03CE) return c - 63;
  if (c >= 0x0430 && c <= 0x044F) return c - 32;
  if (c >= 0x0450 && c <= 0x045F) return c - 80;
  if (c >= 0x0490 && c <= 0x04BF && c % 2 == 1) return c - 1;
  return c;
}

char16_t ToLowerWide(char16_t c) {
  if (c >= u'A' && c <= u'Z') return c + 32;
  if (c < 0x80) return c;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
  if (c == 0x0178) return 0xFF;
  if (PairedLatinA(c)) {
    bool upper = OddUpperRun(c) ? (c % 2 == 1) : (c % 2 == 0);
    return upper ? c + 1 : c;
  }
  if (c == 0x0191) return 0x0192;
  if (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2) return c + 32;
  if (c == 0x0386) return 0x03AC;
  if (c >= 0x0388 && c <= 0x038A) return c + 37;
  if (c == 0x038C) return 0x03CC;
  if (c == 0x038E || c == 0x038F) return c + 63;
  if (c >= 0x0410 && c <= 0x042F) return c + 32;
  if (c >= 0x0400 && c <= 0x040F) return c + 80;
  if (c >= 0x0490 && c <= 0x04BF && c % 2 == 0) return c + 1;
  return c;
}

int CompareNoCase(std::u16string_view a, std::u16string_view b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    char16_t x = ToUpperWide(a[i]), y = ToUpperWide(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

namespace {

struct CaseMaps {
  std::array<unsigned char, 256> upper{};
  std::array<unsigned char, 256> lower{};
};

// Pages where a trail byte can look like an ASCII letter, so that the text
// is cased as a whole; UTF-8 trail bytes never do.
bool CasedAsAWhole(UINT page) { return page != CP_UTF8 && IsMultiByteCodePage(page); }

// Each byte's case partner in a single-byte page, where the page has one.
CaseMaps MakeCaseMaps(UINT page) {
  CaseMaps maps;
  for (int b = 0; b < 256; ++b) {
    maps.upper[b] = maps.lower[b] = static_cast<unsigned char>(b);
    if (b < 0x80 && page == CP_UTF8) {
      if (b >= 'a' && b <= 'z') maps.upper[b] = static_cast<unsigned char>(b - 32);
      if (b >= 'A' && b <= 'Z') maps.lower[b] = static_cast<unsigned char>(b + 32);
      continue;
    }
    if (page == CP_UTF8) continue;
    char byte = static_cast<char>(b);
    std::u16string wide = ToUtf16(std::string_view(&byte, 1), page);
    if (wide.size() != 1 || wide[0] == 0xFFFD) continue;
    for (int dir = 0; dir < 2; ++dir) {
      char16_t partner = dir == 0 ? ToUpperWide(wide[0]) : ToLowerWide(wide[0]);
      if (partner == wide[0]) continue;
      std::string back = FromUtf16(std::u16string_view(&partner, 1), page);
      if (back.size() != 1 || ToUtf16(back, page) != std::u16string(1, partner)) continue;
      (dir == 0 ? maps.upper : maps.lower)[b] = static_cast<unsigned char>(back[0]);
    }
  }
  return maps;
}

struct PageCaseMaps {
  UINT page;
  CaseMaps maps;
};

// Maps are made once per page and never dropped, so an entry once found
// stays valid. The page looked up last is answered without the lock: the
// process nearly always asks for its one ANSI page, from many threads.
const CaseMaps& CaseMapsOf(UINT page) {
  static std::atomic<const PageCaseMaps*> last{nullptr};
  const PageCaseMaps* known = last.load(std::memory_order_acquire);
  if (known && known->page == page) return known->maps;
  static kelo::Mutex mutex;
  static std::unordered_map<UINT, PageCaseMaps> maps KELO_GUARDED_BY(mutex);
  kelo::MutexLock lock(mutex);
  auto it = maps.find(page);
  if (it == maps.end()) it = maps.emplace(page, PageCaseMaps{page, MakeCaseMaps(page)}).first;
  last.store(&it->second, std::memory_order_release);
  return it->second.maps;
}

void ChangeCase(char* text, std::size_t length, bool upper) {
  UINT page = GetACP();
  if (CasedAsAWhole(page)) {
    std::u16string wide = ToUtf16(std::string_view(text, length), page);
    for (char16_t& c : wide) c = upper ? ToUpperWide(c) : ToLowerWide(c);
    std::string back = FromUtf16(wide, page);
    if (back.size() == length) back.copy(text, length);
    return;
  }
  const CaseMaps& maps = CaseMapsOf(page);
  const auto& map = upper ? maps.upper : maps.lower;
  for (std::size_t i = 0; i < length; ++i)
    text[i] = static_cast<char>(map[static_cast<unsigned char>(text[i])]);
}

}  // namespace

char ToUpperAnsi(char c) {
  ChangeCase(&c, 1, true);
  return c;
}

char ToLowerAnsi(char c) {
  ChangeCase(&c, 1, false);
  return c;
}

std::string ToUpperAnsi(std::string_view text) {
  std::string out(text);
  ChangeCase(out.data(), out.size(), true);
  return out;
}

std::string ToLowerAnsi(std::string_view text) {
  std::string out(text);
  ChangeCase(out.data(), out.size(), false);
  return out;
}

}  // namespace kelo::text

DWORD CharUpperBuffA(char* text, DWORD length) {
  if (!text) return 0;
  kelo::text::ChangeCase(text, length, true);
  return length;
}

DWORD CharLowerBuffA(char* text, DWORD length) {
  if (!text) return 0;
  kelo::text::ChangeCase(text, length, false);
  return length;
}

int lstrcmpiA(const char* a, const char* b) {
  std::u16string wa = kelo::text::ToUtf16(a ? a : "");
  std::u16string wb = kelo::text::ToUtf16(b ? b : "");
  return kelo::text::CompareNoCase(wa, wb);
}
