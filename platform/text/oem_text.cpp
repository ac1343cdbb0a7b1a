// OEM ↔ ANSI, one byte for one byte.
#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "platform/base/mutex.h"
#include "platform/text/code_page.h"

namespace kelo::text {
namespace {

// The nearest character where the target page lacks one: box drawing of the
// OEM page drawn with ASCII and the broken bar, typographic marks of the
// ANSI page in their plain forms. Sorted by the first member.
constexpr std::pair<char16_t, char16_t> kBestFit[] = {
    {0x0131, u'i'},  {0x0152, u'O'},  {0x0153, u'o'},  {0x0160, u'S'},  {0x0161, u's'},
    {0x0178, u'Y'},  {0x017D, u'Z'},  {0x017E, u'z'},  {0x02C6, u'^'},  {0x02DC, u'~'},
    {0x2013, u'-'},  {0x2014, u'-'},  {0x2017, u'='},  {0x2018, u'\''}, {0x2019, u'\''},
    {0x201A, u','},  {0x201C, u'"'},  {0x201D, u'"'},  {0x201E, u'"'},  {0x2039, u'<'},
    {0x203A, u'>'},  {0x2500, u'-'},  {0x2502, 0x00A6}, {0x250C, u'+'}, {0x2510, u'+'},
    {0x2514, u'+'},  {0x2518, u'+'},  {0x251C, u'+'},  {0x2524, 0x00A6}, {0x252C, u'-'},
    {0x2534, u'-'},  {0x253C, u'+'},  {0x2550, u'-'},  {0x2551, 0x00A6}, {0x2552, u'+'},
    {0x2553, u'+'},  {0x2554, u'+'},  {0x2555, u'+'},  {0x2556, u'+'},  {0x2557, u'+'},
    {0x2558, u'+'},  {0x2559, u'+'},  {0x255A, u'+'},  {0x255B, u'+'},  {0x255C, u'+'},
    {0x255D, u'+'},  {0x255E, 0x00A6}, {0x255F, 0x00A6}, {0x2560, 0x00A6}, {0x2561, 0x00A6},
    {0x2562, 0x00A6}, {0x2563, 0x00A6}, {0x2564, u'-'}, {0x2565, u'-'},  {0x2566, u'-'},
    {0x2567, u'-'},  {0x2568, u'-'},  {0x2569, u'-'},  {0x256A, u'+'},  {0x256B, u'+'},
    {0x256C, u'+'},  {0x2580, 0x00AF}, {0x2584, u'_'}, {0x2588, u'_'},  {0x258C, 0x00A6},
    {0x2590, 0x00A6}, {0x2591, u'_'}, {0x2592, u'_'},  {0x2593, u'_'},
};

// Binary search, so a new row must keep the table's order. The 0 beside c sorts before every
// replacement, which makes lower_bound stop at the row of c itself if there is one.
char16_t BestFit(char16_t c) {
  auto it = std::lower_bound(std::begin(kBestFit), std::end(kBestFit), std::pair<char16_t, char16_t>{c, 0});
  return it != std::end(kBestFit) && it->first == c ? it->second : u'?';
}

// Tries the character itself, then its nearest relative, then "?". From 850 to 1252, byte 0xB3 is
// U+2502, which 1252 lacks; the table gives U+00A6, and the result is byte 0xA6.
char ConvertByte(char b, UINT from, UINT to) {
  std::u16string wide = ToUtf16(std::string_view(&b, 1), from);
  if (wide.size() != 1) return '?';
  BOOL used = FALSE;
  char out = '?';
  int n = WideCharToMultiByte(to, 0, wide.data(), 1, &out, 1, nullptr, &used);
  // A substituted default character also counts as one byte written, so n alone can't show that
  // the character was really found.
  if (n == 1 && !used) return out;
  char16_t fit = BestFit(wide[0]);
  n = WideCharToMultiByte(to, 0, &fit, 1, &out, 1, nullptr, &used);
  return n == 1 && !used ? out : '?';
}

using ByteTable = std::array<char, 256>;

// Callers convert byte by byte, so each pair of pages is worked out once.
const ByteTable& TableFor(UINT from, UINT to) {
  static kelo::Mutex mutex;
  static std::map<std::pair<UINT, UINT>, ByteTable> tables KELO_GUARDED_BY(mutex);
  // Held while a new table is filled, so that no other thread gets a half-made one. Afterwards the
  // table is only read, and map entries stay where they are, so the reference outlives the lock.
  kelo::MutexLock lock(mutex);
  auto [it, added] = tables.try_emplace({from, to});
  if (added)
    for (int b = 0; b < 256; ++b) it->second[b] = ConvertByte(static_cast<char>(b), from, to);
  return it->second;
}

// Writes exactly length bytes and adds no terminator. Each byte is read before its place is
// written, so source and output may be the same buffer.
BOOL ConvertBuffer(const char* source, char* output, DWORD length, UINT from, UINT to) {
  if (!source || !output) return FALSE;
  // The symbolic pages are resolved on each call, so the tables are keyed by real page numbers and
  // a changed ANSI page gets a table of its own.
  const ByteTable& table = TableFor(from == CP_ACP ? GetACP() : GetOEMCP(), to == CP_ACP ? GetACP() : GetOEMCP());
  for (DWORD i = 0; i < length; ++i) output[i] = table[static_cast<unsigned char>(source[i])];
  return TRUE;
}

}  // namespace
}  // namespace kelo::text

BOOL OemToCharBuffA(const char* source, char* output, DWORD length) {
  return kelo::text::ConvertBuffer(source, output, length, CP_OEMCP, CP_ACP);
}

// Not an exact inverse of OemToCharBuffA: with pages 850 and 1252, OEM byte 0xB3 becomes 0xA6,
// which comes back as 0xDD.
BOOL CharToOemBuffA(const char* source, char* output, DWORD length) {
  return kelo::text::ConvertBuffer(source, output, length, CP_ACP, CP_OEMCP);
}
