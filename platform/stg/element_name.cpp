#include "platform/stg/element_name.h"

#include <locale.h>
#include <wctype.h>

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

locale_t UnicodeLocale() {
  static locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return loc;
}

}  // namespace

char16_t UpperCaseUnit(char16_t c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c;
  if (c >= 0xD800 && c <= 0xDFFF) return c;
  for (const auto& e : kCaseExceptions)
    if (e.from == c) return e.to;
  if (locale_t loc = UnicodeLocale()) {
    wint_t up = towupper_l(static_cast<wint_t>(c), loc);
    // A mapping that leaves the basic plane would not fit one unit.
    return up <= 0xFFFF ? static_cast<char16_t>(up) : c;
  }
  // Without the Unicode tables, Latin-1 letters at least map as they should.
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<char16_t>(c - 0x20);
  return c;
}

int CompareElementNames(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char16_t x = UpperCaseUnit(a[i]), y = UpperCaseUnit(b[i]);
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
