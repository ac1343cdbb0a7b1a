/*
 * Copies arrays of texts or of VARIANTs between a SAFEARRAY and the counted vector of a
 * PROPVARIANT, and tells whether two VARIANTs hold the same value. ArrayToVector checks the type
 * and shape, then calls the routine for the element type, which attaches its prepared block to the
 * result before it copies anything, so that one PropVariantClear also frees a half-filled vector.
 * VectorToArray goes the other way and destroys its new array when an element fails. Elements are
 * copied in both directions, so the source stays with the caller.
 */
#include "storage/generic/property_values.h"

#include <cstring>

#include "platform/com/task_memory.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "platform/stg/prop_variant.h"

namespace kelo::storage {

namespace {

constexpr LCID kNeutralEnglish = 9;

bool OneDimension(SAFEARRAY* array, LONG* lower, ULONG* count) {
  if (!array || SafeArrayGetDim(array) != 1) return false;
  LONG upper = 0;
  if (FAILED(SafeArrayGetLBound(array, 1, lower)) || FAILED(SafeArrayGetUBound(array, 1, &upper))) return false;
  // An array without elements reports an upper bound one below the lower, such as -1 and 0, and is
  // refused here. Bounds 1 and 3 give a count of 3.
  if (upper < *lower) return false;
  *count = static_cast<ULONG>(upper - *lower + 1);
  return true;
}

HRESULT TextsToVector(SAFEARRAY* array, LONG lower, ULONG count, PROPVARIANT* out) {
  auto* items = static_cast<BSTR*>(CoTaskMemAlloc(sizeof(BSTR) * count));
  if (!items) return E_OUTOFMEMORY;
  // The block belongs to the result before it is filled. If an element fails, the clean-up in
  // ArrayToVector must find null strings in the rest, not stray pointers.
  std::memset(items, 0, sizeof(BSTR) * count);
  out->vt = VT_VECTOR | VT_BSTR;
  out->cabstr.cElems = count;
  out->cabstr.pElems = items;
  for (ULONG i = 0; i < count; ++i) {
    // The SAFEARRAY counts from its own lower bound, the vector from 0: with a lower bound of 1,
    // element 1 goes to items[0].
    LONG index = lower + static_cast<LONG>(i);
    BSTR text = nullptr;
    if (FAILED(SafeArrayGetElement(array, &index, &text))) return E_FAIL;
    // An empty text is kept as a null string.
    if (text && SysStringLen(text) == 0) {
      SysFreeString(text);
      text = nullptr;
    }
    items[i] = text;
  }
  return S_OK;
}

HRESULT VariantsToVector(SAFEARRAY* array, LONG lower, ULONG count, PROPVARIANT* out) {
  auto* items = static_cast<PROPVARIANT*>(CoTaskMemAlloc(sizeof(PROPVARIANT) * count));
  if (!items) return E_OUTOFMEMORY;
  // Initialised before the first copy, so that clearing the vector after a failure meets empty
  // slots.
  for (ULONG i = 0; i < count; ++i) PropVariantInit(&items[i]);
  out->vt = VT_VECTOR | VT_VARIANT;
  out->capropvar.cElems = count;
  out->capropvar.pElems = items;
  for (ULONG i = 0; i < count; ++i) {
    LONG index = lower + static_cast<LONG>(i);
    // A PROPVARIANT is laid out like a VARIANT for the types they share, so the element is copied
    // straight into the slot.
    if (FAILED(SafeArrayGetElement(array, &index, &items[i]))) return E_FAIL;
  }
  return S_OK;
}

bool SameBytes(const void* a, const void* b, std::size_t n) { return std::memcmp(a, b, n) == 0; }

bool SameText(BSTR a, BSTR b) {
  UINT la = SysStringByteLen(a);
  UINT lb = SysStringByteLen(b);
  // Compares lengths in bytes first, so embedded null characters count. A null BSTR has length 0
  // and equals an empty text; memcmp is skipped then, as the pointers may be null.
  return la == lb && (la == 0 || SameBytes(a, b, la));
}

}  // namespace

HRESULT ArrayToVector(const VARIANT& array, PROPVARIANT* vector) {
  PropVariantInit(vector);
  if (array.vt != (VT_ARRAY | VT_BSTR) && array.vt != (VT_ARRAY | VT_VARIANT)) return E_FAIL;
  LONG lower = 0;
  ULONG count = 0;
  if (!OneDimension(array.parray, &lower, &count) || count == 0) return E_FAIL;
  HRESULT hr = array.vt == (VT_ARRAY | VT_BSTR) ? TextsToVector(array.parray, lower, count, vector)
                                                : VariantsToVector(array.parray, lower, count, vector);
  if (FAILED(hr)) PropVariantClear(vector);
  return hr;
}

HRESULT VectorToArray(const PROPVARIANT& vector, VARIANT* array) {
  VariantInit(array);
  if (vector.vt == (VT_VECTOR | VT_BSTR)) {
    SAFEARRAY* out = SafeArrayCreateVector(VT_BSTR, 0, vector.cabstr.cElems);
    if (!out) return E_OUTOFMEMORY;
    for (ULONG i = 0; i < vector.cabstr.cElems; ++i) {
      LONG index = static_cast<LONG>(i);
      BSTR text = vector.cabstr.pElems[i];
      // TextsToVector stores an empty text as a null string; here it becomes an empty text again.
      if (FAILED(SafeArrayPutElement(out, &index, text ? text : const_cast<OLECHAR*>(u"")))) {
        SafeArrayDestroy(out);
        return E_FAIL;
      }
    }
    array->vt = VT_ARRAY | VT_BSTR;
    array->parray = out;
    return S_OK;
  }
  if (vector.vt == (VT_VECTOR | VT_VARIANT)) {
    SAFEARRAY* out = SafeArrayCreateVector(VT_VARIANT, 0, vector.capropvar.cElems);
    if (!out) return E_OUTOFMEMORY;
    for (ULONG i = 0; i < vector.capropvar.cElems; ++i) {
      LONG index = static_cast<LONG>(i);
      if (FAILED(SafeArrayPutElement(out, &index, &vector.capropvar.pElems[i]))) {
        SafeArrayDestroy(out);
        return E_FAIL;
      }
    }
    array->vt = VT_ARRAY | VT_VARIANT;
    array->parray = out;
    return S_OK;
  }
  return E_FAIL;
}

bool IsSameValue(const VARIANT& held, const VARIANT& incoming) {
  // The same number in another type is a change: a VT_I4 of 5 is not the same as a VT_UI4 of 5.
  if (held.vt != incoming.vt) return false;
  switch (held.vt) {
    case VT_I1:
    case VT_UI1:
      return held.bVal == incoming.bVal;
    case VT_I2:
    case VT_BOOL:
    case VT_UI2:
      // Types of one size share the bytes of the union, so one member compares the bits of them
      // all, signed or not.
      return held.uiVal == incoming.uiVal;
    case VT_I4:
    case VT_R4:
    case VT_ERROR:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
      return held.ulVal == incoming.ulVal;
    case VT_R8:
    case VT_CY:
    case VT_DATE:
      // Compared bit by bit, not as numbers: 0.0 and -0.0 differ, while a NaN equals one with the
      // same bits.
      return SameBytes(&held.dblVal, &incoming.dblVal, 8);
    case VT_BSTR:
      return SameText(held.bstrVal, incoming.bstrVal);
    case VT_EMPTY:
      return true;
    case VT_NULL:  // has no text
    case VT_DISPATCH:
    case VT_UNKNOWN:
    case 0xFFFF:
      return false;
    default:
      break;
  }
  // Arrays, vectors and references are not looked into: they count as changed even when their
  // contents agree.
  if (held.vt & (VT_VECTOR | VT_ARRAY | VT_BYREF)) return false;
  // The remaining types compare by their text.
  VARIANT a, b;
  // Both start empty, because the second conversion is skipped when the first fails and both are
  // cleared at the end.
  VariantInit(&a);
  VariantInit(&b);
  bool same = SUCCEEDED(VariantChangeTypeEx(&a, &held, kNeutralEnglish, 0, VT_BSTR)) &&
              SUCCEEDED(VariantChangeTypeEx(&b, &incoming, kNeutralEnglish, 0, VT_BSTR)) &&
              a.vt == VT_BSTR && b.vt == VT_BSTR && SameText(a.bstrVal, b.bstrVal);
  VariantClear(&a);
  VariantClear(&b);
  return same;
}

}  // namespace kelo::storage
