/*
 * Orders two UTF-8 names by up to three comparisons, the first difference deciding. The
 * constructor loads both locales once, the comparisons only read them, and the destructor frees
 * them.
 */
#include "kits/dialog_kit/text_collation.h"

#include <wx/string.h>

#include <cwchar>
#include <cwctype>

namespace kelo::dialogs {
namespace {

// Invalid UTF-8 converts to an empty string, so two such names tie until their bytes are compared.
std::wstring Wide(const std::string& text) { return wxString::FromUTF8(text.c_str()).ToStdWstring(); }

}  // namespace

// The letters' cases come from a Unicode locale, as the user's may be C.
CTextCollation::CTextCollation()
    : collation_(newlocale(LC_COLLATE_MASK, "", static_cast<locale_t>(nullptr))),
      letters_(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr))) {}

CTextCollation::~CTextCollation() {
  if (collation_) freelocale(collation_);
  if (letters_) freelocale(letters_);
}

int CTextCollation::Compare(const std::wstring& a, const std::wstring& b) const {
  return collation_ ? wcscoll_l(a.c_str(), b.c_str(), collation_) : a.compare(b);
}

std::wstring CTextCollation::Folded(std::wstring text) const {
  for (wchar_t& c : text)
    c = static_cast<wchar_t>(letters_ ? towlower_l(static_cast<wint_t>(c), letters_) : std::towlower(static_cast<wint_t>(c)));
  return text;
}

bool CTextCollation::operator()(const std::string& a, const std::string& b) const {
  const std::wstring wide_a = Wide(a);
  const std::wstring wide_b = Wide(b);
  // "anna" and "Anna" tie here and are decided with case below; the bytes settle distinct names
  // that the locale calls equal.
  if (const int folded = Compare(Folded(wide_a), Folded(wide_b)); folded != 0) return folded < 0;
  if (const int cased = Compare(wide_a, wide_b); cased != 0) return cased < 0;
  return a < b;
}

}  // namespace kelo::dialogs
