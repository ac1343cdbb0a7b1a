#include "platform/corelib/variants/com_variant_ext.h"

#include <cstring>
#include <string>

#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"
#include "platform/text/code_page.h"

namespace kelo::corelib {

namespace {

// The user's default locale stands behind id 0.
constexpr LCID kUserLocale = 0;

}  // namespace

CComVariantExt::CComVariantExt(ULONG value) {
  vt = VT_UI4;
  ulVal = value;
}

CComVariantExt::CComVariantExt(LPCSTR text) { CComVariant::operator=(CComVariant(text)); }

void CComVariantExt::CopyFrom(const VARIANT& value) {
  if (&value == static_cast<const VARIANT*>(this)) return;
  HRESULT hr = ::VariantCopy(this, &value);
  if (FAILED(hr)) {
    ::VariantClear(this);
    vt = VT_ERROR;
    scode = hr;
  }
}

CComVariantExt& CComVariantExt::operator=(bool value) {
  Clear();
  vt = VT_BOOL;
  boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return *this;
}

CComVariantExt& CComVariantExt::operator=(BYTE value) {
  Clear();
  vt = VT_UI1;
  bVal = value;
  return *this;
}

CComVariantExt& CComVariantExt::operator=(USHORT value) {
  Clear();
  vt = VT_UI2;
  uiVal = value;
  return *this;
}

CComVariantExt& CComVariantExt::operator=(ULONG value) {
  Clear();
  vt = VT_UI4;
  ulVal = value;
  return *this;
}

CComVariantExt& CComVariantExt::operator=(int value) {
  Clear();
  vt = VT_INT;
  intVal = value;
  return *this;
}

CComVariantExt& CComVariantExt::operator=(ULONGLONG value) {
  Clear();
  vt = VT_UI8;
  uhVal.QuadPart = value;
  return *this;
}

CComVariantExt& CComVariantExt::operator=(LONGLONG value) {
  Clear();
  vt = VT_I8;
  hVal.QuadPart = value;
  return *this;
}

CComVariantExt& CComVariantExt::operator=(float value) {
  Clear();
  vt = VT_R4;
  fltVal = value;
  return *this;
}

CComVariantExt& CComVariantExt::operator=(double value) {
  Clear();
  vt = VT_R8;
  dblVal = value;
  return *this;
}

CComVariantExt& CComVariantExt::operator=(const COleDateTime& value) {
  Clear();
  vt = VT_DATE;
  date = value.m_dt;
  return *this;
}

CComVariantExt& CComVariantExt::operator=(LPCSTR text) {
  Clear();
  CComVariant::operator=(CComVariant(text));
  return *this;
}

CComVariantExt& CComVariantExt::operator=(const VARIANT& value) {
  if (&value == static_cast<const VARIANT*>(this)) return *this;
  Clear();
  CopyFrom(value);
  return *this;
}

bool CComVariantExt::ConvertTo(VARTYPE type, CComVariant* out) const {
  out->Clear();
  HRESULT hr = ::VariantChangeTypeEx(out, this, kUserLocale, 0, type);
  if (FAILED(hr) || out->vt == VT_EMPTY || out->vt == VT_NULL) {
    out->Clear();
    return false;
  }
  return out->vt == type;
}

template <class T, class Take>
T CComVariantExt::Read(VARTYPE type, T fallback, T* out, Take take) const {
  T value = fallback;
  if (vt == type) {
    value = take(*this);
  } else {
    CComVariant converted;
    if (ConvertTo(type, &converted)) value = take(converted);
  }
  if (out) *out = value;
  return value;
}

BYTE CComVariantExt::GetByte(BYTE* out) const {
  return Read<BYTE>(VT_UI1, 0, out, [](const VARIANT& v) { return v.bVal; });
}
USHORT CComVariantExt::GetUShort(USHORT* out) const {
  return Read<USHORT>(VT_UI2, 0, out, [](const VARIANT& v) { return v.uiVal; });
}
ULONG CComVariantExt::GetULong(ULONG* out) const {
  return Read<ULONG>(VT_UI4, 0, out, [](const VARIANT& v) { return v.ulVal; });
}
int CComVariantExt::GetInt(int* out) const {
  return Read<int>(VT_INT, 0, out, [](const VARIANT& v) { return v.intVal; });
}
ULONGLONG CComVariantExt::GetULongLong(ULONGLONG* out) const {
  return Read<ULONGLONG>(VT_UI8, 0, out, [](const VARIANT& v) { return v.uhVal.QuadPart; });
}
LONGLONG CComVariantExt::GetLongLong(LONGLONG* out) const {
  return Read<LONGLONG>(VT_I8, 0, out, [](const VARIANT& v) { return v.hVal.QuadPart; });
}
float CComVariantExt::GetFloat(float* out) const {
  return Read<float>(VT_R4, 0.0f, out, [](const VARIANT& v) { return v.fltVal; });
}
double CComVariantExt::GetDouble(double* out) const {
  return Read<double>(VT_R8, 0.0, out, [](const VARIANT& v) { return v.dblVal; });
}
bool CComVariantExt::GetBool(bool* out) const {
  return Read<bool>(VT_BOOL, false, out, [](const VARIANT& v) { return v.boolVal == VARIANT_TRUE; });
}

namespace {

CString TextOf(const VARIANT& value) {
  if (value.bstrVal == nullptr) return CString();
  return CString(value.bstrVal, static_cast<int>(SysStringLen(value.bstrVal)));
}

// The longest prefix of at most `limit` bytes that ends on a character
// boundary of the ANSI code page: a prefix that survives the round trip
// through UTF-16 unchanged has not cut a double-byte character apart.
std::size_t WholeCharacterPrefix(const std::string& text, std::size_t limit) {
  std::size_t cut = limit < text.size() ? limit : text.size();
  while (cut > 0) {
    std::string_view prefix(text.data(), cut);
    if (cut == text.size() || kelo::text::FromUtf16(kelo::text::ToUtf16(prefix)) == prefix) break;
    --cut;
  }
  return cut;
}

}  // namespace

CString CComVariantExt::GetString(CString* out, char* buffer, int size) const {
  CString value;
  if (vt == VT_BSTR) {
    value = TextOf(*this);
  } else {
    CComVariant converted;
    if (ConvertTo(VT_BSTR, &converted)) value = TextOf(converted);
  }
  if (buffer != nullptr && size > 0) {
    std::size_t n = WholeCharacterPrefix(value.str(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, value.GetString(), n);
    buffer[n] = '\0';
    buffer[size - 1] = '\0';
  }
  if (out) *out = value;
  return value;
}

COleDateTimeSpan CComVariantExt::GetTimeSpan(COleDateTimeSpan* out) const {
  COleDateTimeSpan span(GetDouble());
  if (out) *out = span;
  return span;
}

COleDateTime CComVariantExt::GetDateTime(COleDateTime* out) const {
  COleDateTime value(0.0);
  value.SetStatus(COleDateTime::null);
  if (vt == VT_DATE) {
    value = COleDateTime(date);
  } else if (!IsEmptyOrBlank()) {
    CComVariant converted;
    if (ConvertTo(VT_DATE, &converted)) value = COleDateTime(converted.date);
  }
  if (out) *out = value;
  return value;
}

bool CComVariantExt::IsEmptyOrBlank() const {
  if (IsEmpty()) return true;
  if (vt != VT_BSTR) return false;
  if (bstrVal == nullptr) return true;
  CString text = TextOf(*this);
  return text.TrimLeft().IsEmpty();
}

bool CComVariantExt::IsNumeric() const {
  switch (vt) {
    case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_I1: case VT_UI1: case VT_UI2:
    case VT_UI4: case VT_I8: case VT_UI8: case VT_INT: case VT_UINT:
      return true;
    default:
      return false;
  }
}

}  // namespace kelo::corelib
