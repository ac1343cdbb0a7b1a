// Equality and ordering of CComVariantExt values.
#include "platform/corelib/variants/com_variant_ext.h"
#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/var_cmp.h"

namespace kelo::corelib {

namespace {

template <class T>
HRESULT Order(T left, T right) {
  return left < right ? VARCMP_LT : right < left ? VARCMP_GT : VARCMP_EQ;
}

// The system comparison takes its operands as writable.
HRESULT SystemCompare(const VARIANT& left, const VARIANT& right) {
  return VarCmp(const_cast<VARIANT*>(&left), const_cast<VARIANT*>(&right), LOCALE_USER_DEFAULT, 0);
}

}  // namespace

bool CComVariantExt::operator==(const VARIANT& other) const {
  if (vt != other.vt) return false;
  switch (vt) {
    case VT_EMPTY: return true;
    case VT_I1: return cVal == other.cVal;
    case VT_UI2: return uiVal == other.uiVal;
    case VT_UI4: case VT_UINT: return ulVal == other.ulVal;
    case VT_I8: case VT_UI8: return uhVal.QuadPart == other.uhVal.QuadPart;
    default: break;
  }
  HRESULT hr = SystemCompare(*this, other);
  // A comparison the system cannot make (objects, arrays) counts as equal,
  // which the notice matcher relies on.
  return hr == VARCMP_EQ || FAILED(hr);
}

HRESULT CComVariantExt::Compare(const VARIANT& left, const VARIANT& right) {
  if (left.vt != right.vt) return E_FAIL;
  switch (left.vt) {
    case VT_EMPTY: return VARCMP_EQ;
    case VT_I1: return Order(static_cast<signed char>(left.cVal), static_cast<signed char>(right.cVal));
    case VT_UI2: return Order(left.uiVal, right.uiVal);
    case VT_UI4: case VT_UINT: return Order(left.ulVal, right.ulVal);
    case VT_I8: return Order(left.hVal.QuadPart, right.hVal.QuadPart);
    case VT_UI8: return Order(left.uhVal.QuadPart, right.uhVal.QuadPart);
    default: return SystemCompare(left, right);
  }
}

}  // namespace kelo::corelib
