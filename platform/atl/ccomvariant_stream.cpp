// The stream form of CComVariant values.
#include <cstring>
#include <string>

#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"
#include "platform/stg/storage.h"

namespace {

// Bytes of the value for the fixed-size types; 0 for the others.
ULONG FixedSize(VARTYPE vt) {
  switch (vt) {
    case VT_UI1: case VT_I1: return 1;
    case VT_I2: case VT_UI2: case VT_BOOL: return 2;
    case VT_I4: case VT_UI4: case VT_R4: case VT_INT: case VT_UINT: case VT_ERROR: return 4;
    case VT_R8: case VT_CY: case VT_DATE: return 8;
    default: return 0;
  }
}

constexpr VARTYPE kFlagBits = VT_VECTOR | VT_ARRAY | VT_BYREF | VT_RESERVED;
constexpr ULONG kNullClassIdBytes = 16;

HRESULT WriteAll(IStream* stream, const void* data, ULONG size) {
  ULONG written = 0;
  HRESULT hr = stream->Write(data, size, &written);
  if (FAILED(hr)) return hr;
  return written == size ? S_OK : STG_E_MEDIUMFULL;
}

HRESULT ReadAll(IStream* stream, void* data, ULONG size) {
  ULONG read = 0;
  HRESULT hr = stream->Read(data, size, &read);
  if (FAILED(hr)) return hr;
  return read == size ? S_OK : E_FAIL;
}

// Reads the counted text in pieces, so that a damaged length cannot make
// us allocate more than the stream holds.
HRESULT ReadCountedText(IStream* stream, BSTR* out) {
  *out = nullptr;
  ULONG bytes = 0;
  HRESULT hr = ReadAll(stream, &bytes, sizeof(bytes));
  if (FAILED(hr)) return hr;
  if (bytes == 0) return S_OK;
  if (bytes % 2 != 0) return E_FAIL;
  std::u16string text;
  constexpr ULONG kPiece = 32768;
  for (ULONG left = bytes / 2; left > 0;) {
    ULONG units = left < kPiece ? left : kPiece;
    std::size_t at = text.size();
    text.resize(at + units);
    hr = ReadAll(stream, text.data() + at, units * 2);
    if (FAILED(hr)) return hr;
    left -= units;
  }
  text.pop_back();  // the terminator
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

HRESULT CComVariant::WriteToStream(IStream* stream) const {
  if (stream == nullptr) return E_INVALIDARG;
  if (vt & kFlagBits) return E_FAIL;
  if (ULONG size = FixedSize(vt); size != 0) {
    HRESULT hr = WriteAll(stream, &vt, sizeof(vt));
    return SUCCEEDED(hr) ? WriteAll(stream, &bVal, size) : hr;
  }
  if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
    // Objects are written through their own persistence, which no object
    // of this layer offers yet: only the null object has a stream form.
    if (punkVal != nullptr) return E_NOINTERFACE;
    static const BYTE kNullClassId[kNullClassIdBytes] = {};
    HRESULT hr = WriteAll(stream, &vt, sizeof(vt));
    return SUCCEEDED(hr) ? WriteAll(stream, kNullClassId, kNullClassIdBytes) : hr;
  }
  // Convert before writing anything, so that a failure leaves the stream alone.
  CComVariant text;
  const VARIANT* source = this;
  if (vt != VT_BSTR) {
    HRESULT hr = VariantChangeType(&text, this, VARIANT_NOVALUEPROP, VT_BSTR);
    if (FAILED(hr)) return hr;
    source = &text;
  }
  HRESULT hr = WriteAll(stream, &vt, sizeof(vt));
  if (FAILED(hr)) return hr;
  BSTR value = source->bstrVal;
  ULONG bytes = value ? SysStringByteLen(value) + sizeof(OLECHAR) : 0;
  hr = WriteAll(stream, &bytes, sizeof(bytes));
  if (FAILED(hr) || bytes == 0) return hr;
  return WriteAll(stream, value, bytes);
}

HRESULT CComVariant::ReadFromStream(IStream* stream) {
  if (stream == nullptr) return E_INVALIDARG;
  Clear();
  VARTYPE type = VT_EMPTY;
  HRESULT hr = ReadAll(stream, &type, sizeof(type));
  if (hr != S_OK) return E_FAIL;
  if (type & kFlagBits) return E_FAIL;
  if (ULONG size = FixedSize(type); size != 0) {
    VARIANT value;
    VariantInit(&value);
    hr = ReadAll(stream, &value.bVal, size);
    if (FAILED(hr)) return hr;
    value.vt = type;
    std::memcpy(static_cast<VARIANT*>(this), &value, sizeof(VARIANT));
    return S_OK;
  }
  if (type == VT_UNKNOWN || type == VT_DISPATCH) {
    BYTE class_id[kNullClassIdBytes];
    hr = ReadAll(stream, class_id, kNullClassIdBytes);
    if (FAILED(hr)) return hr;
    static const BYTE kNullClassId[kNullClassIdBytes] = {};
    if (std::memcmp(class_id, kNullClassId, kNullClassIdBytes) != 0) return REGDB_E_CLASSNOTREG;
    vt = type;
    punkVal = nullptr;
    return S_OK;
  }
  BSTR text = nullptr;
  hr = ReadCountedText(stream, &text);
  if (FAILED(hr)) return hr;
  vt = VT_BSTR;
  bstrVal = text;
  if (type == VT_BSTR) return S_OK;
  hr = ChangeType(type);
  if (FAILED(hr)) Clear();
  return hr;
}
