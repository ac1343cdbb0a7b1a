/*
 * Keeps VARIANTs in a std::map and converts them on the way in and out. A typed setter wraps its
 * argument in a temporary CComVariant and passes it to SetValue, which copies it into the map. A
 * typed getter fetches a copy through GetValue and then reads or converts that copy. Being present
 * and being convertible are separate matters: a failed VariantCopy is stored or handed out as
 * VT_ERROR, and the key still counts as present.
 */
#include "platform/corelib/variants/map_values.h"

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/corelib/variants/com_variant_ext.h"
#include "platform/oleaut/variant.h"

namespace kelo::corelib {

void CMapValues::RemoveAll() { values_.clear(); }

void CMapValues::SetValue(int key, const VARIANT& value) {
  if (key == kNoKey) return;
  CComVariant& entry = values_[key];
  // Skips copying an entry onto itself, in case value is the very VARIANT stored under this key.
  // For a new key, operator[] has already added a VT_EMPTY entry.
  if (&value == static_cast<const VARIANT*>(&entry)) return;
  HRESULT hr = VariantCopy(&entry, &value);
  if (FAILED(hr)) {
    VariantClear(&entry);
    entry.vt = VT_ERROR;
    entry.scode = hr;
  }
}

bool CMapValues::GetValue(int key, VARIANT* out) const {
  auto it = values_.find(key);
  if (it == values_.end() || out == nullptr) return false;
  HRESULT hr = VariantCopy(out, &it->second);
  if (FAILED(hr)) {
    VariantClear(out);
    out->vt = VT_ERROR;
    out->scode = hr;
  }
  return true;
}

bool CMapValues::HasKey(int key) const { return values_.count(key) != 0; }

bool CMapValues::Remove(int key) {
  values_.erase(key);
  return true;
}

void CMapValues::SetBool(int key, bool value) { SetValue(key, CComVariant(value)); }
void CMapValues::SetByte(int key, BYTE value) { SetValue(key, CComVariant(value)); }
void CMapValues::SetUShort(int key, USHORT value) { SetValue(key, CComVariant(value)); }
void CMapValues::SetULong(int key, ULONG value) { SetValue(key, CComVariant(value)); }
// VT_INT is named because CComVariant would tag a plain int as VT_I4.
void CMapValues::SetInt(int key, int value) { SetValue(key, CComVariant(value, VT_INT)); }
void CMapValues::SetFloat(int key, float value) { SetValue(key, CComVariant(value)); }
void CMapValues::SetDateTime(int key, const COleDateTime& value) { SetValue(key, CComVariant(value.m_dt, VT_DATE)); }
void CMapValues::SetString(int key, LPCSTR text) { SetValue(key, CComVariant(text)); }

void CMapValues::SetStringArray(int key, const CStringArray& strings) {
  CComVariant value;
  if (CComSafeArrayExt::FromStringArray(strings, &value)) SetValue(key, value);
}

void CMapValues::SetBytes(int key, const void* data, ULONG length) {
  CComVariant value;
  // On null data or length 0 value stays VT_EMPTY, and storing that replaces what the key held,
  // whereas SetStringArray leaves the key alone.
  CComSafeArrayExt::FromBytes(&value, data, length);
  SetValue(key, value);
}

void CMapValues::SetDispatch(int key, IDispatch* value) { SetValue(key, CComVariant(value)); }

namespace {

// Reads a present value with the reader of CComVariantExt.
template <class T, class Reader>
bool ReadTyped(const CMapValues& map, int key, T* out, Reader reader) {
  CComVariantExt value;
  // Reading into a local lets a caller pass a null out and still learn whether the key is present;
  // GetValue itself answers false for null.
  if (!map.GetValue(key, &value)) return false;
  if (out) *out = reader(value);
  return true;
}

}  // namespace

bool CMapValues::GetBool(int key, bool* out) const {
  return ReadTyped(*this, key, out, [](const CComVariantExt& v) { return v.GetBool(); });
}
bool CMapValues::GetByte(int key, BYTE* out) const {
  return ReadTyped(*this, key, out, [](const CComVariantExt& v) { return v.GetByte(); });
}
bool CMapValues::GetUShort(int key, USHORT* out) const {
  return ReadTyped(*this, key, out, [](const CComVariantExt& v) { return v.GetUShort(); });
}
bool CMapValues::GetULong(int key, ULONG* out) const {
  return ReadTyped(*this, key, out, [](const CComVariantExt& v) { return v.GetULong(); });
}
bool CMapValues::GetInt(int key, int* out) const {
  return ReadTyped(*this, key, out, [](const CComVariantExt& v) { return v.GetInt(); });
}
bool CMapValues::GetFloat(int key, float* out) const {
  return ReadTyped(*this, key, out, [](const CComVariantExt& v) { return v.GetFloat(); });
}
bool CMapValues::GetDateTime(int key, COleDateTime* out) const {
  return ReadTyped(*this, key, out, [](const CComVariantExt& v) { return v.GetDateTime(); });
}
bool CMapValues::GetString(int key, CString* out) const {
  return ReadTyped(*this, key, out, [](const CComVariantExt& v) { return v.GetString(); });
}

int CMapValues::GetInt(int key, int defaultValue) const {
  int value = defaultValue;
  // The pointer argument selects the other overload. The default survives when the key is absent;
  // a present value that does not convert yields 0 instead.
  GetInt(key, &value);
  return value;
}

bool CMapValues::GetStringArray(int key, CStringArray* out) const {
  // Without a list to fill, the answer is mere presence, whatever the value's type; with one, the
  // value must also convert.
  if (out == nullptr) return HasKey(key);
  out->RemoveAll();
  CComVariant value;
  if (!GetValue(key, &value)) return false;
  return CComSafeArrayExt::VariantToStringArray(value, *out);
}

bool CMapValues::GetDispatch(int key, IDispatch** out) const {
  CComVariant value;
  if (!GetValue(key, &value) || value.vt != VT_DISPATCH) return false;
  if (out != nullptr) {
    // The old pointer gets released, so *out must be null or a reference the caller owns on entry.
    // Release can run foreign code, and by then *out already holds its own reference to the new
    // object.
    IDispatch* previous = *out;
    *out = value.pdispVal;
    if (*out != nullptr) (*out)->AddRef();
    if (previous != nullptr) previous->Release();
  }
  return true;
}

}  // namespace kelo::corelib
