#include "protocols/ng/data_ng.h"

#include "platform/oleaut/variant.h"

namespace kelo::protocols {

bool CDataNgSimple::SetBuffer(DWORD key, const CBuffer& buffer) {
  return SetBytes(key, buffer.GetData(), buffer.GetLength());
}

bool CDataNgSimple::SetBytes(DWORD key, const void* data, ULONG length) {
  values_.SetBytes(Key(key), data, length);
  return true;
}

bool CDataNgSimple::SetVariant(DWORD key, const VARIANT& value) {
  values_.SetValue(Key(key), value);
  return true;
}

bool CDataNgSimple::SetText(DWORD key, LPCSTR text) {
  values_.SetString(Key(key), text);
  return true;
}

bool CDataNgSimple::SetShort(DWORD key, SHORT value) {
  CComVariant v;
  v.vt = VT_I2;
  v.iVal = value;
  return SetVariant(key, v);
}

bool CDataNgSimple::SetLong(DWORD key, LONG value) {
  CComVariant v;
  v.vt = VT_I4;
  v.lVal = value;
  return SetVariant(key, v);
}

bool CDataNgSimple::SetByte(DWORD key, BYTE value) {
  values_.SetByte(Key(key), value);
  return true;
}

bool CDataNgSimple::GetVariant(DWORD key, VARIANT* out) const {
  if (out == nullptr || !values_.HasKey(Key(key))) return false;
  VariantClear(out);
  return values_.GetValue(Key(key), out);
}

bool CDataNgSimple::GetAs(DWORD key, VARTYPE vt, CComVariant& out) const {
  CComVariant stored;
  if (!values_.GetValue(Key(key), &stored)) return false;
  return SUCCEEDED(out.ChangeType(vt, &stored));
}

bool CDataNgSimple::GetShort(DWORD key, SHORT* out) const {
  CComVariant v;
  if (out == nullptr || !GetAs(key, VT_I2, v)) return false;
  *out = v.iVal;
  return true;
}

bool CDataNgSimple::GetText(DWORD key, CString* out) const {
  return out != nullptr && values_.GetString(Key(key), out);
}

bool CDataNgSimple::GetLong(DWORD key, LONG* out) const {
  CComVariant v;
  if (out == nullptr || !GetAs(key, VT_I4, v)) return false;
  *out = v.lVal;
  return true;
}

bool CDataNgSimple::GetByte(DWORD key, BYTE* out) const {
  CComVariant v;
  if (out == nullptr || !GetAs(key, VT_UI1, v)) return false;
  *out = v.bVal;
  return true;
}

}  // namespace kelo::protocols
