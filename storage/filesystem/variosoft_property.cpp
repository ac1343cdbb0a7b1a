/*
 * Keeps each attribute of a property in a VARIANT slot and hands out copies. An empty slot stands
 * for an attribute that was never set, so the constructor empties the slots before use and the
 * destructor frees what they hold. Each setter goes through Slot, which drops the former value
 * before the new type and value are written.
 */
#include "storage/filesystem/variosoft_property.h"

#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"

namespace kelo::filesystem {

CVariosoftProperty::CVariosoftProperty() {
  for (VARIANT& slot : attributes_) VariantInit(&slot);
}

CVariosoftProperty::~CVariosoftProperty() {
  for (VARIANT& slot : attributes_) VariantClear(&slot);
}

// Clearing first frees an earlier string or array, so an attribute can be set again without a
// leak; the slot stays VT_EMPTY until the setter writes its type.
VARIANT& CVariosoftProperty::Slot(Attribute attribute) {
  VARIANT& slot = attributes_[attribute];
  VariantClear(&slot);
  return slot;
}

void CVariosoftProperty::SetNumber(Attribute attribute, ULONG value) {
  VARIANT& slot = Slot(attribute);
  slot.vt = VT_UI4;
  slot.ulVal = value;
}

void CVariosoftProperty::SetText(Attribute attribute, std::u16string_view text) {
  VARIANT& slot = Slot(attribute);
  BSTR copy = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  // A failed copy leaves an error value, so Get then succeeds with a VT_ERROR instead of reporting
  // the attribute as unset.
  if (!copy) {
    slot.vt = VT_ERROR;
    slot.scode = E_OUTOFMEMORY;
    return;
  }
  slot.vt = VT_BSTR;
  slot.bstrVal = copy;
}

void CVariosoftProperty::SetValue(ULONG value) { SetNumber(kValue, value); }

void CVariosoftProperty::SetValue(double value) {
  VARIANT& slot = Slot(kValue);
  slot.vt = VT_R8;
  slot.dblVal = value;
}

void CVariosoftProperty::SetValue(bool value) {
  VARIANT& slot = Slot(kValue);
  slot.vt = VT_BOOL;
  slot.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

void CVariosoftProperty::SetValue(std::u16string_view text) { SetText(kValue, text); }

void CVariosoftProperty::SetRange(double lower, double upper) {
  VARIANT& slot = Slot(kRange);
  SAFEARRAY* bounds = SafeArrayCreateVector(VT_VARIANT, 0, 2);
  if (!bounds) {
    slot.vt = VT_ERROR;
    slot.scode = E_OUTOFMEMORY;
    return;
  }
  VARIANT* items = nullptr;
  SafeArrayAccessData(bounds, reinterpret_cast<void**>(&items));
  items[0].vt = VT_R8;
  items[0].dblVal = lower;
  items[1].vt = VT_R8;
  items[1].dblVal = upper;
  SafeArrayUnaccessData(bounds);
  // From here the slot owns the array, lower bound at index 0 and upper at 1; VariantClear
  // destroys it.
  slot.vt = VT_ARRAY | VT_VARIANT;
  slot.parray = bounds;
}

HRESULT CVariosoftProperty::Get(Attribute attribute, VARIANT* out) const {
  if (!out) return E_INVALIDARG;
  VariantInit(out);
  if (attribute < 0 || attribute >= kCount) return E_FAIL;
  const VARIANT& slot = attributes_[attribute];
  if (slot.vt == VT_EMPTY) return E_FAIL;
  return VariantCopy(out, &slot);
}

}  // namespace kelo::filesystem
