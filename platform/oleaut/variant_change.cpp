#include "oleaut/variant.h"

#include "oleaut/dispatch.h"

HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags,
                          VARTYPE vt) {
  return VariantChangeTypeEx(pvargDest, pvarSrc, LOCALE_USER_DEFAULT, wFlags, vt);
}

HRESULT VariantChangeTypeEx(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, LCID, USHORT,
                            VARTYPE vt) {
  if (!pvargDest || !pvarSrc) return E_INVALIDARG;
  if ((pvarSrc->vt & ~VT_BYREF) != vt) return DISP_E_TYPEMISMATCH;
  VARIANT copy;
  VariantInit(&copy);
  if (HRESULT hr = VariantCopyInd(&copy, pvarSrc); FAILED(hr)) return hr;
  if (HRESULT hr = VariantClear(pvargDest); FAILED(hr)) {
    VariantClear(&copy);
    return hr;
  }
  *pvargDest = copy;
  return S_OK;
}
