// The locale-dependent reading of CStringHelpers::ParseFloat, apart from the
// rest of the class because it stands on the automation conversions.
#include <cstring>

#include "platform/corelib/text/localize.h"
#include "platform/corelib/text/string_helpers.h"
#include "platform/oleaut/variant.h"
#include "platform/text/code_page.h"

namespace kelo::corelib {

float CStringHelpers::ParseFloat(LPCSTR text, bool* ok) {
  if (ok != nullptr) *ok = false;
  if (text == nullptr) return 0.0f;
  bool german = std::strchr(text, ',') != nullptr && std::strchr(text, '.') == nullptr;
  LCID locale = german ? 1031 : 1033;
  VARIANT source, target;
  VariantInit(&source);
  VariantInit(&target);
  source.vt = VT_BSTR;
  source.bstrVal = CLocalize::ToBstr(text, CP_ACP).Detach();
  float value = 0.0f;
  bool converted = source.bstrVal != nullptr &&
                   SUCCEEDED(VariantChangeTypeEx(&target, &source, locale, 0, VT_R4));
  if (converted) value = target.fltVal;
  VariantClear(&source);
  VariantClear(&target);
  if (converted && ok != nullptr) *ok = true;
  return value;
}

}  // namespace kelo::corelib
