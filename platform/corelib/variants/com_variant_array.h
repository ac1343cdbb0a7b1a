// CComVariantArray: a growable list of VARIANT values built one value at a
// time, handed on as one VARIANT array (CComSafeArrayExt::FromVariantArray)
// and filled again from one (ToVariantArray). Each element owns its value.
//
// It has no archive form: the raw element structures would carry pointers
// to texts, arrays and objects that mean nothing outside this process.
#pragma once

#include "platform/atl/carray.h"
#include "platform/atl/ccomvariant.h"
#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::corelib {

class CComVariantArray : public CArray<CComVariant, const CComVariant&> {
 public:
  // Each answers the index of the new element. A copy that fails is stored
  // as VT_ERROR with the failing HRESULT.
  INT_PTR Add(LPCSTR text);
  INT_PTR Add(const OLECHAR* text);
  INT_PTR Add(ULONG value);
  INT_PTR Add(double value);
  INT_PTR Add(const VARIANT& value);
};

}  // namespace kelo::corelib
