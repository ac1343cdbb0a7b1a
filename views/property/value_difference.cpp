/*
 * Compares two VARIANTs in stages: both without content, then directly, then with the stored value
 * converted, and last by the rules for one empty side.
 */
#include "views/property/value_difference.h"

#include "platform/corelib/variants/com_variant_ext.h"

namespace kelo::views::property {

using kelo::corelib::CComVariantExt;

namespace {

bool IsEmptyText(const VARIANT& value) { return !value.bstrVal || value.bstrVal[0] == 0; }
bool IsNothing(const VARIANT& value) { return value.vt == VT_EMPTY || value.vt == VT_NULL; }

}  // namespace

bool ValuesDiffer(const VARIANT& stored, const VARIANT& shown) {
  // Two values without content are the same, although the variant
  // comparison never calls empty values equal.
  if (IsNothing(stored) && IsNothing(shown)) return false;
  const CComVariantExt a(stored);
  if (a == shown) return false;
  if (stored.vt != VT_EMPTY && shown.vt != VT_EMPTY) {
    if (stored.vt == shown.vt) return true;
    CComVariantExt converted;
    // Stored text "12" against a shown VT_UI4 12 converts to 12 and does not differ; a failed
    // conversion counts as a difference.
    if (FAILED(converted.ChangeType(shown.vt, &stored))) return true;
    return !(converted == shown);
  }
  // Exactly one side is VT_EMPTY from here on, so the other side's content decides.
  if (stored.vt == VT_BSTR) return !IsEmptyText(stored);
  if (shown.vt == VT_BSTR) return !IsEmptyText(shown);
  if (stored.vt == VT_UI4) return stored.ulVal != 0;
  if (shown.vt == VT_UI4) return shown.ulVal != 0;
  return true;
}

}  // namespace kelo::views::property
