// Element names: which names are valid, and the order and equality the
// directory uses (shorter names first, then UTF-16 units compared upper-cased,
// so that names that differ only in letter case are the same element).
#pragma once

#include <string>
#include <string_view>

#include "platform/base/hresult.h"

namespace kelo::stg {

// Checks a name given by a caller: STG_E_INVALIDPOINTER for null,
// STG_E_INVALIDNAME for an empty name, one longer than 31 units, or one with
// '/', '\\', ':' or '!'.
HRESULT CheckElementName(const char16_t* name, std::u16string* out);

// Upper case of one UTF-16 unit by simple case mapping, as compound files
// compare names. Surrogates stay as they are.
char16_t UpperCaseUnit(char16_t c);

int CompareElementNames(std::u16string_view a, std::u16string_view b);

struct ElementNameLess {
  bool operator()(std::u16string_view a, std::u16string_view b) const {
    return CompareElementNames(a, b) < 0;
  }
  using is_transparent = void;
};

}  // namespace kelo::stg
