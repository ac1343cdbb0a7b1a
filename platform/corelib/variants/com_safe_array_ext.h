// CComSafeArrayExt: conversions between native data and VARIANTs holding
// one-dimensional SAFEARRAYs: byte blocks (VT_ARRAY | VT_UI1, also joined
// from parts), text lists (VT_ARRAY | VT_BSTR) and value lists
// (VT_ARRAY | VT_VARIANT). Every operation is static and answers false
// instead of raising.
#pragma once

#include "platform/atl/carray.h"
#include "platform/atl/ccomvariant.h"
#include "platform/atl/cstring.h"
#include "platform/atl/cstringarray.h"
#include "platform/base/wintypes.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::corelib {

using CComVariantList = CArray<CComVariant, const CComVariant&>;

class CComSafeArrayExt {
 public:
  virtual ~CComSafeArrayExt() = default;

  // False, and out untouched, for a null out or data or a length of 0.
  static bool FromBytes(VARIANT* out, const void* data, ULONG length);
  // The parts whose pointer is not null, one after the other.
  static bool FromBytes(VARIANT* out, const void* data1, ULONG length1, const void* data2,
                        ULONG length2, const void* data3, ULONG length3);
  static bool FromStringBytes(VARIANT* out, const CString& text);
  // The count of a byte array's first dimension; 0 for anything else.
  static ULONG GetByteCount(const VARIANT& value);
  static bool AppendBytes(VARIANT* out, const VARIANT& first, const void* data, ULONG length);
  static bool AppendBytes(VARIANT* out, const VARIANT& first, const CString& text);
  static bool PrependBytes(VARIANT* out, const void* data, ULONG length, const VARIANT& second);
  // Both must be non-empty byte arrays.
  static bool ConcatBytes(VARIANT* out, const VARIANT& first, const VARIANT& second);

  // The non-empty texts of a one-dimensional BSTR array, in order; false
  // unless the elements are BSTRs.
  static bool ToStringArray(SAFEARRAY* array, CStringArray& strings);
  static bool VariantToStringArray(const VARIANT& value, CStringArray& strings);
  // False, with out VT_EMPTY, for an empty list.
  static bool FromStringArray(const CStringArray& strings, VARIANT* out);
  static bool FromVariantArray(const CComVariantList& values, VARIANT* out);
  static bool ToVariantArray(SAFEARRAY* array, CComVariantList& values);
  static bool VariantToVariantArray(const VARIANT& value, CComVariantList& values);
};

}  // namespace kelo::corelib
