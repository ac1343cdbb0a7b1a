#include "platform/stg/element_name.h"

#include <locale.h>
#include <wctype.h>

#include <cstdint>
#include <memory>

namespace kelo::stg {
namespace {

// Where the case mapping of compound files departs from the plain Unicode
// one, the departures win: names made elsewhere must keep their order.
struct CaseException {
  char16_t from, to;
};
constexpr CaseException kCaseExceptions[] = {
    {0x023A, 0x2C65}, {0x2C65, 0x2C65}, {0x023E, 0x2C66}, {0x2C66, 0x2C66},
    {0x1FC3, 0x1FC3}, {0x1FCC, 0x1FC3},
};

char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 0x20) : c; }

char16_t UpperFromTables(char16_t c, locale_t unicode) {
  if (c < 0x80) return AsciiUpper(c);
  if (c >= 0xD800 && c <= 0xDFFF) return c;
  for (const auto& e : kCaseExceptions)
    if (e.from == c) return e.to;
  if (unicode) {
    wint_t up = towupper_l(static_cast<wint_t>(c), unicode);
    // A mapping that leaves the basic plane would not fit one unit.
    return up <= 0xFFFF ? static_cast<char16_t>(up) : c;
  }
  // Without the Unicode tables, Latin-1 letters at least map as they should.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 0x20);
  return c;
}

// The upper case of every unit, worked out once when a name first needs
// more than ASCII: names are compared in every lookup and in every step
// down a directory tree, where a call into the C library per character
// cost more than the rest of the search.
const char16_t* UpperCaseTable() {
  static const std::unique_ptr<char16_t[]> table = [] {
    auto t = std::make_unique<char16_t[]>(0x10000);
    locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    for (std::uint32_t c = 0; c < 0x10000; ++c) t[c] = UpperFromTables(static_cast<char16_t>(c), unicode);
    if (unicode) freelocale(unicode);
    return t;
  }();
  return table.get();
}

}  // namespace

char16_t UpperCaseUnit(char16_t c) { return c < 0x80 ? AsciiUpper(c) : UpperCaseTable()[c]; }

int CompareElementNames(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  const char16_t* table = nullptr;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x == y) continue;
    if (x < 0x80 && y < 0x80) {
      x = AsciiUpper(x);
      y = AsciiUpper(y);
    } else {
      if (!table) table = UpperCaseTable();
      x = table[x];
      y = table[y];
    }
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

HRESULT CheckElementName(const char16_t* name, std::u16string* out) {
  if (!name) return STG_E_INVALIDPOINTER;
  std::u16string_view view(name);
  if (view.empty() || view.size() > 31) return STG_E_INVALIDNAME;
  for (char16_t c : view)
    if (c == u'/' || c == u'\\' || c == u':' || c == u'!') return STG_E_INVALIDNAME;
  if (out) out->assign(view);
  return S_OK;
}

}  // namespace kelo::stg
