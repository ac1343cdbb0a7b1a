/*
 * Manages what a VARIANT owns: it initialises, clears and copies the value and tells which type
 * tags are valid. The copy functions build a complete new value in a local VARIANT through
 * CopyInto, then clear the target and store the value there, so a failure leaves the target alone.
 * VariantCopyInd first follows a reference with Dereference, whose result is borrowed and must not
 * be cleared. The target of a copy must already be initialised, because it is cleared.
 */
#include "platform/oleaut/variant.h"

#include "platform/com/unknown.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/safearray.h"

namespace kelo::oleaut {

namespace {

// VT_EMPTY, VT_NULL and VT_VARIANT are left out because IsVariantType allows them in some
// combinations and not in others.
bool IsScalarType(VARTYPE base) {
  switch (base) {
    case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_CY: case VT_DATE:
    case VT_BSTR: case VT_DISPATCH: case VT_ERROR: case VT_BOOL: case VT_UNKNOWN:
    case VT_DECIMAL: case VT_I1: case VT_UI1: case VT_UI2: case VT_UI4: case VT_I8:
    case VT_UI8: case VT_INT: case VT_UINT:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool IsVariantType(VARTYPE vt) {
  if (vt & (VT_VECTOR | VT_RESERVED)) return false;
  VARTYPE base = vt & VT_TYPEMASK;
  bool array = vt & VT_ARRAY;
  bool byref = vt & VT_BYREF;
  // VT_EMPTY and VT_NULL are valid only without flags, VT_VARIANT only with one: VT_ARRAY |
  // VT_NULL is refused, VT_ARRAY | VT_VARIANT is accepted.
  if (!array && !byref) return base == VT_EMPTY || base == VT_NULL || IsScalarType(base);
  if (array) return IsScalarType(base) || base == VT_VARIANT;
  return IsScalarType(base) || base == VT_VARIANT;
}

// Expects a bare base type; a tag that carries VT_ARRAY or VT_BYREF gives 0.
ULONG ElementSize(VARTYPE vt) {
  switch (vt) {
    case VT_I1: case VT_UI1: return 1;
    case VT_I2: case VT_UI2: case VT_BOOL: return 2;
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_R4: case VT_ERROR: return 4;
    case VT_I8: case VT_UI8: case VT_R8: case VT_CY: case VT_DATE: return 8;
    case VT_BSTR: case VT_UNKNOWN: case VT_DISPATCH: return sizeof(void*);
    case VT_DECIMAL: return sizeof(DECIMAL);
    case VT_VARIANT: return sizeof(VARIANT);
    default: return 0;
  }
}

}  // namespace kelo::oleaut

using kelo::oleaut::IsVariantType;

// Ignores the old content and frees nothing, so calling it on a VARIANT that owns a value leaks
// that value. The payload bytes are not touched.
void VariantInit(VARIANTARG* pvarg) {
  if (!pvarg) return;
  pvarg->vt = VT_EMPTY;
  pvarg->wReserved1 = pvarg->wReserved2 = pvarg->wReserved3 = 0;
}

HRESULT VariantClear(VARIANTARG* pvarg) {
  if (!pvarg) return E_INVALIDARG;
  VARTYPE vt = pvarg->vt;
  if (!IsVariantType(vt)) return DISP_E_BADVARTYPE;
  if (!(vt & VT_BYREF)) {
    if (vt & VT_ARRAY) {
      // On failure the tag and the pointer stay, so the variant still owns its array.
      if (HRESULT hr = SafeArrayDestroy(pvarg->parray); FAILED(hr)) return hr;
    } else if (vt == VT_BSTR) {
      SysFreeString(pvarg->bstrVal);
    } else if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
      // Both interface types share one pointer slot, and IDispatch derives from IUnknown, so one
      // Release serves both.
      if (pvarg->punkVal) pvarg->punkVal->Release();
    }
  }
  VariantInit(pvarg);
  pvarg->llVal = 0;
  return S_OK;
}

namespace {

// Copies `src` into the uninitialised `out`.
HRESULT CopyInto(VARIANT* out, const VARIANT* src) {
  *out = *src;
  // After the bitwise copy, out holds the same pointers as src. Each branch below must replace or
  // reference them, and a failing branch resets out so that nobody frees the source's value
  // through it.
  VARTYPE vt = src->vt;
  if (vt & VT_BYREF) return S_OK;
  if (vt & VT_ARRAY) {
    SAFEARRAY* copy = nullptr;
    if (HRESULT hr = SafeArrayCopy(src->parray, &copy); FAILED(hr)) {
      VariantInit(out);
      return hr;
    }
    out->parray = copy;
  } else if (vt == VT_BSTR) {
    if (src->bstrVal) {
      // Copying by byte length keeps zero characters and an odd last byte. A null BSTR stays null.
      out->bstrVal = SysAllocStringByteLen(reinterpret_cast<LPCSTR>(src->bstrVal),
                                           SysStringByteLen(src->bstrVal));
      if (!out->bstrVal) {
        VariantInit(out);
        return E_OUTOFMEMORY;
      }
    }
  } else if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
    if (out->punkVal) out->punkVal->AddRef();
  }
  return S_OK;
}

// Reads the value a by-reference variant points at into `out` (a plain
// VARIANT that does not own anything yet) without taking ownership.
HRESULT Dereference(const VARIANT* src, VARIANT* out) {
  VARTYPE base = src->vt & ~VT_BYREF;
  if (!src->byref) return E_INVALIDARG;
  VariantInit(out);
  // Narrow types fill just part of the payload; the rest stays zero.
  out->llVal = 0;
  if (base == VT_VARIANT) {
    // One step is followed, so a reference to a further VARIANT reference is refused.
    if (src->pvarVal->vt == (VT_BYREF | VT_VARIANT)) return E_INVALIDARG;
    *out = *src->pvarVal;
    return S_OK;
  }
  if (base & VT_ARRAY) {
    out->parray = *src->pparray;
  } else {
    // Copies by width, not by meaning: a VT_R4 moves as 32 raw bits and the tag says how to read
    // them.
    switch (base) {
      case VT_I1: case VT_UI1: out->bVal = *src->pbVal; break;
      case VT_I2: case VT_UI2: case VT_BOOL: out->uiVal = *src->puiVal; break;
      case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_R4: case VT_ERROR:
        out->ulVal = *src->pulVal;
        break;
      case VT_I8: case VT_UI8: case VT_R8: case VT_CY: case VT_DATE:
        out->ullVal = *src->pullVal;
        break;
      case VT_BSTR: out->bstrVal = *src->pbstrVal; break;
      case VT_UNKNOWN: case VT_DISPATCH: out->punkVal = *src->ppunkVal; break;
      case VT_DECIMAL: out->decVal = *src->pdecVal; break;
      default: return DISP_E_BADVARTYPE;
    }
  }
  // Set after the payload because a DECIMAL overlaps vt.
  out->vt = base;
  return S_OK;
}

}  // namespace

HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc) {
  if (!pvargDest || !pvargSrc) return E_INVALIDARG;
  if (pvargDest == pvargSrc) return S_OK;
  if (!IsVariantType(pvargSrc->vt)) return DISP_E_BADVARTYPE;
  // Copy first: the source may be owned by the target (an element of its
  // array), and a failed copy leaves the target as it was.
  VARIANT copy;
  if (HRESULT hr = CopyInto(&copy, pvargSrc); FAILED(hr)) return hr;
  if (HRESULT hr = VariantClear(pvargDest); FAILED(hr)) {
    // The target kept its value, so the new copy has no owner and must be freed here.
    VariantClear(&copy);
    return hr;
  }
  *pvargDest = copy;
  return S_OK;
}

HRESULT VariantCopyInd(VARIANT* pvarDest, const VARIANTARG* pvargSrc) {
  if (!pvarDest || !pvargSrc) return E_INVALIDARG;
  if (!IsVariantType(pvargSrc->vt)) return DISP_E_BADVARTYPE;
  if (!(pvargSrc->vt & VT_BYREF)) return VariantCopy(pvarDest, pvargSrc);
  VARIANT target;
  // target borrows the pointers of the value referred to, so it is never cleared; copy is what
  // gets its own.
  if (HRESULT hr = Dereference(pvargSrc, &target); FAILED(hr)) return hr;
  VARIANT copy;
  // The copy is finished before the target is cleared, which lets the target be the source or own
  // the value it refers to.
  if (HRESULT hr = CopyInto(&copy, &target); FAILED(hr)) return hr;
  if (HRESULT hr = VariantClear(pvarDest); FAILED(hr)) {
    VariantClear(&copy);
    return hr;
  }
  *pvarDest = copy;
  return S_OK;
}
