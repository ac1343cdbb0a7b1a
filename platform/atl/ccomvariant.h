// CComVariant: a VARIANT that owns what it holds (text, array, interface
// reference) and clears it when it goes. It adds no data, so an array of
// CComVariant is an array of VARIANT.
//
// The scalar constructors give the VARIANT types that code written for the
// original wrapper expects: bool VT_BOOL (-1 for true), int and LONG VT_I4,
// unsigned int and ULONG VT_UI4, BYTE VT_UI1, char VT_I1, short VT_I2,
// USHORT VT_UI2, float VT_R4, double VT_R8, LONGLONG VT_I8, ULONGLONG VT_UI8,
// texts VT_BSTR (ANSI texts converted with the process code page).
// Failures never raise: a copy that fails leaves VT_ERROR with its HRESULT.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/atl/export.h"
#include "platform/base/hresult.h"
#include "platform/oleaut/oleaut_types.h"

class CComBSTR;
struct IStream;

class KELO_ATL_API CComVariant : public tagPROPVARIANT {
 public:
  CComVariant();
  ~CComVariant();
  CComVariant(const VARIANT& other);
  CComVariant(const CComVariant& other);
  CComVariant(CComVariant&& other) noexcept;

  CComVariant(LPCOLESTR text);
  CComVariant(LPCSTR text);
  CComVariant(const CString& text);
  CComVariant(const CComBSTR& text);
  CComVariant(bool value);
  // vt may be VT_I4, VT_INT or VT_ERROR.
  CComVariant(int value, VARTYPE vt = VT_I4);
  // vt may be VT_UI4 or VT_UINT.
  CComVariant(unsigned int value, VARTYPE vt = VT_UI4);
  CComVariant(BYTE value);
  CComVariant(char value);
  CComVariant(short value);
  CComVariant(USHORT value);
  CComVariant(float value);
  // vt may be VT_R8 or VT_DATE.
  CComVariant(double value, VARTYPE vt = VT_R8);
  CComVariant(LONGLONG value);
  CComVariant(ULONGLONG value);
  CComVariant(CY value);
  CComVariant(IDispatch* value);  // adds a reference; null stays a null VT_DISPATCH
  CComVariant(IUnknown* value);   // adds a reference; null stays a null VT_UNKNOWN
  // A copy of the array, VT_ARRAY | its element type; null gives VT_EMPTY.
  CComVariant(const SAFEARRAY* value);

  CComVariant& operator=(const CComVariant& other);
  CComVariant& operator=(CComVariant&& other) noexcept;
  CComVariant& operator=(const VARIANT& other);
  template <class T>
  CComVariant& operator=(const T& value) {
    return *this = CComVariant(value);
  }

  // Equality of the original wrapper: the same VARIANT type and, for
  // VT_EMPTY and VT_NULL always, for VT_I2, VT_I4, VT_R4, VT_R8, VT_BOOL,
  // VT_UI1 and VT_ERROR the same value, for VT_DISPATCH and VT_UNKNOWN the
  // same pointer, for VT_BSTR the same byte length and bytes. Every other
  // type compares as different, even with equal values.
  bool operator==(const VARIANT& other) const;
  bool operator!=(const VARIANT& other) const { return !(*this == other); }
  // Between two of this class the comparison is unambiguous in either order.
  bool operator==(const CComVariant& other) const { return *this == static_cast<const VARIANT&>(other); }
  bool operator!=(const CComVariant& other) const { return !(*this == other); }

  HRESULT Clear();
  HRESULT Copy(const VARIANT* source);
  // Takes over the source's content (the source becomes VT_EMPTY).
  HRESULT Attach(VARIANT* source);
  // Hands the content to `target` (cleared first); this becomes VT_EMPTY.
  HRESULT Detach(VARIANT* target);
  // Converts `source` (this value when null) to vt and holds the result;
  // on failure the value is left as it was.
  HRESULT ChangeType(VARTYPE vt, const VARIANT* source = nullptr);

  // The stream form of a value whose type has no flag bits: the type word,
  // then 1, 2, 4 or 8 bytes for the fixed-size types, for VT_UNKNOWN and
  // VT_DISPATCH the object's persistent form (a null object as the null
  // class identifier), and for every other type the text form as a counted
  // UTF-16 string (byte length with terminator, 0 for a null text; then
  // the bytes). Little-endian. E_INVALIDARG for a null stream.
  HRESULT WriteToStream(IStream* stream) const;
  // Reads that form; text of a type other than VT_BSTR is converted back.
  // A short read gives E_FAIL and leaves VT_EMPTY.
  HRESULT ReadFromStream(IStream* stream);

 private:
  void SetCopyOf(const VARIANT& other);
};
static_assert(sizeof(CComVariant) == sizeof(VARIANT));
