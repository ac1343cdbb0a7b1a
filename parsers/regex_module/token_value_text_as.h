// CTokenValueTextAs: a value of any kind read from a printed text, the way
// the printout tables state it: trimmed as the flags say, kept as text or
// read as a number or date under the printout's locale, and refused when it
// ends up empty and the flags ask for that.
#pragma once

#include "parsers/framework/token_value.h"

namespace kelo::parsers::regex {

// Flags of a printed text value.
inline constexpr unsigned kTextTrimLeft = 0x20000;
inline constexpr unsigned kTextTrimRight = 0x40000;
inline constexpr unsigned kTextTrimBoth = kTextTrimLeft | kTextTrimRight;
inline constexpr unsigned kTextRefuseEmpty = 0x80000;
// Trimmed on both sides and refused when empty: what most labels' values are.
inline constexpr unsigned kTextValue = kTextTrimBoth | kTextRefuseEmpty;

}  // namespace kelo::parsers::regex

namespace kelo::parsers {

class CTokenValueTextAs : public kelo::parsers::CTokenValue {
 public:
  // `type` VT_BSTR keeps the text; VT_DATE and VT_UI4 read it under
  // `locale` (a text that does not read leaves the value empty).
  CTokenValueTextAs(int kind, const char* text, VARTYPE type, unsigned flags, LCID locale);

  // Whether the value is to be left out: empty where the flags refuse that.
  bool IsRefused() const { return refused_; }

 private:
  bool refused_ = false;
};

}  // namespace kelo::parsers
