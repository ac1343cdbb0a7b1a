// CComVariantExt: a VARIANT written with an explicit type and read back as
// the native type the reader needs, whatever type the sender chose. A reader
// takes the value directly when it already has the wanted type and otherwise
// converts a copy under the user's default locale; a conversion that fails
// gives a neutral value (0, empty text, false, a null date). Nothing raises:
// a copy that fails leaves VT_ERROR with the failing HRESULT.
//
// Beside equality and ordering of VARIANTs it has a stream form that extends
// the plain one of CComVariant by one-dimensional arrays of VARIANTs, nested
// to any reasonable depth.
#pragma once

#include <cstdint>

#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetime.h"
#include "platform/atl/coledatetimespan.h"
#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/oleaut/oleaut_types.h"
#include "platform/oleaut/variant.h"

struct IStream;

namespace kelo::corelib {

class CComVariantExt : public CComVariant {
 public:
  CComVariantExt() = default;
  CComVariantExt(const VARIANT& value) { CopyFrom(value); }
  CComVariantExt(const CComVariant& value) { CopyFrom(value); }
  CComVariantExt(const CComVariantExt& value) : CComVariant() { CopyFrom(value); }
  CComVariantExt(ULONG value);
  CComVariantExt(LPCSTR text);
  CComVariantExt(const CString& text) : CComVariantExt(text.GetString()) {}
  virtual ~CComVariantExt() { ::VariantClear(this); }

  CComVariantExt& operator=(bool value);
  CComVariantExt& operator=(BYTE value);
  CComVariantExt& operator=(USHORT value);
  CComVariantExt& operator=(ULONG value);
  CComVariantExt& operator=(int value);
  CComVariantExt& operator=(ULONGLONG value);
  CComVariantExt& operator=(LONGLONG value);
  CComVariantExt& operator=(float value);
  CComVariantExt& operator=(double value);
  CComVariantExt& operator=(const COleDateTime& value);  // its value, whatever its status
  CComVariantExt& operator=(LPCSTR text);
  CComVariantExt& operator=(const CString& text) { return *this = text.GetString(); }
  CComVariantExt& operator=(const VARIANT& value);
  CComVariantExt& operator=(const CComVariantExt& value) { return *this = static_cast<const VARIANT&>(value); }

  // Typed readers: each also stores the value through `out` when given.
  // The held value never changes.
  BYTE GetByte(BYTE* out = nullptr) const;
  USHORT GetUShort(USHORT* out = nullptr) const;
  ULONG GetULong(ULONG* out = nullptr) const;
  int GetInt(int* out = nullptr) const;
  ULONGLONG GetULongLong(ULONGLONG* out = nullptr) const;
  LONGLONG GetLongLong(LONGLONG* out = nullptr) const;
  float GetFloat(float* out = nullptr) const;
  double GetDouble(double* out = nullptr) const;
  // True only for VARIANT_TRUE (-1); numbers convert non-zero to it.
  bool GetBool(bool* out = nullptr) const;
  // When a buffer of `size` bytes is given, it receives as much of the text
  // as fits without splitting a character, always terminated at size - 1.
  CString GetString(CString* out = nullptr, char* buffer = nullptr, int size = 0) const;
  // VT_R8 taken as days; a span of 0 days when it cannot be converted.
  COleDateTimeSpan GetTimeSpan(COleDateTimeSpan* out = nullptr) const;
  // The null date when it cannot be converted or the value is empty or blank.
  COleDateTime GetDateTime(COleDateTime* out = nullptr) const;

  bool IsEmpty() const { return vt == VT_EMPTY || vt == VT_NULL; }
  // Also true for a text that holds nothing but white space.
  bool IsEmptyOrBlank() const;
  bool IsString() const { return vt == VT_BSTR; }
  bool IsNumeric() const;
  bool IsDate() const { return vt == VT_DATE; }
  bool IsBool() const { return vt == VT_BOOL; }

  // The same type and an equal value (the system comparison under the
  // user's locale for types other than the integers). A comparison the
  // system cannot make counts as equal; null values are never equal.
  bool operator==(const VARIANT& other) const;
  bool operator!=(const VARIANT& other) const { return !(*this == other); }
  // Between two of this class the comparison is unambiguous in either order.
  bool operator==(const CComVariantExt& other) const { return *this == static_cast<const VARIANT&>(other); }
  bool operator!=(const CComVariantExt& other) const { return !(*this == other); }
  // 0 less, 1 equal, 2 greater, 3 for a null operand; E_FAIL for
  // different types, or the system comparison's failure.
  static HRESULT Compare(const VARIANT& left, const VARIANT& right);

  // The plain form of CComVariant, and VT_ARRAY | VT_VARIANT of one
  // dimension as its count and lower bound followed by each element in this
  // same form. Nothing is written when any part cannot be; other array
  // types give E_FAIL. E_INVALIDARG for a null stream.
  HRESULT WriteToStream(IStream* stream) const;
  // Reads that form; on any failure the value is left VT_EMPTY. Flagged
  // types other than arrays of VARIANTs read as VT_EMPTY with success.
  HRESULT ReadFromStream(IStream* stream);

 private:
  void CopyFrom(const VARIANT& value);
  // A copy of the value converted to `type` (VT_EMPTY on failure).
  bool ConvertTo(VARTYPE type, CComVariant* out) const;
  template <class T, class Take>
  T Read(VARTYPE type, T fallback, T* out, Take take) const;
};

}  // namespace kelo::corelib
