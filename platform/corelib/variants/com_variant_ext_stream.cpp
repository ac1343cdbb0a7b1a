// The stream form of CComVariantExt values: the plain form of CComVariant
// extended by one-dimensional arrays of VARIANTs.
#include <cstring>
#include <string>
#include <vector>

#include "platform/com/com_object.h"
#include "platform/corelib/variants/com_variant_ext.h"
#include "platform/oleaut/safearray.h"
#include "platform/stg/storage.h"

namespace kelo::corelib {

namespace {

constexpr VARTYPE kFlagBits = VT_VECTOR | VT_ARRAY | VT_BYREF | VT_RESERVED;
constexpr VARTYPE kVariantArray = VT_ARRAY | VT_VARIANT;
// Deeper nesting than any value the system builds; it bounds the recursion
// a damaged or hostile stream could cause.
constexpr int kMaxDepth = 64;

// Collects what is written, so that a value reaches the caller's stream
// only once all of it could be encoded.
class BufferStream : public ComObject<IStream> {
 public:
  const std::string& bytes() const { return bytes_; }

  HRESULT Read(void*, ULONG, ULONG*) override { return E_NOTIMPL; }
  HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override {
    bytes_.append(static_cast<const char*>(pv), cb);
    if (pcbWritten) *pcbWritten = cb;
    return S_OK;
  }
  HRESULT Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
  HRESULT SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
  HRESULT CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
  HRESULT Commit(DWORD) override { return S_OK; }
  HRESULT Revert() override { return E_NOTIMPL; }
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
  HRESULT Clone(IStream**) override { return E_NOTIMPL; }

 private:
  std::string bytes_;
};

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
  return hr == S_OK && read == size ? S_OK : E_FAIL;
}

// Writes the plain form of a value the caller owns (an array element is a
// bare VARIANT), without copying it.
HRESULT WritePlain(const VARIANT& value, IStream* stream) {
  CComVariant borrowed;
  std::memcpy(static_cast<VARIANT*>(&borrowed), &value, sizeof(VARIANT));
  HRESULT hr = borrowed.WriteToStream(stream);
  std::memset(static_cast<VARIANT*>(&borrowed), 0, sizeof(VARIANT));  // VT_EMPTY again: not ours
  return hr;
}

HRESULT WriteValue(const VARIANT& value, IStream* stream, int depth);

HRESULT WriteArray(const VARIANT& value, IStream* stream, int depth) {
  SAFEARRAY* array = value.parray;
  ULONG count = 0;
  LONG lower = 0;
  if (array != nullptr) {
    if (SafeArrayGetDim(array) != 1) return E_FAIL;
    LONG upper = 0;
    if (HRESULT hr = SafeArrayGetLBound(array, 1, &lower); FAILED(hr)) return hr;
    if (HRESULT hr = SafeArrayGetUBound(array, 1, &upper); FAILED(hr)) return hr;
    count = static_cast<ULONG>(static_cast<LONGLONG>(upper) - lower + 1);
  }
  HRESULT hr = WriteAll(stream, &value.vt, sizeof(value.vt));
  if (SUCCEEDED(hr)) hr = WriteAll(stream, &count, sizeof(count));
  if (SUCCEEDED(hr)) hr = WriteAll(stream, &lower, sizeof(lower));
  if (FAILED(hr) || count == 0) return hr;
  void* data = nullptr;
  if (hr = SafeArrayAccessData(array, &data); FAILED(hr)) return hr;
  const auto* elements = static_cast<const VARIANT*>(data);
  for (ULONG i = 0; i < count && SUCCEEDED(hr); ++i) hr = WriteValue(elements[i], stream, depth + 1);
  SafeArrayUnaccessData(array);
  return hr;
}

HRESULT WriteValue(const VARIANT& value, IStream* stream, int depth) {
  if (depth > kMaxDepth) return E_FAIL;
  if ((value.vt & kFlagBits) == 0) return WritePlain(value, stream);
  if (value.vt == kVariantArray) return WriteArray(value, stream, depth);
  return E_FAIL;
}

HRESULT ReadValue(IStream* stream, CComVariant* out, int depth);

HRESULT ReadArray(IStream* stream, CComVariant* out, int depth) {
  ULONG count = 0;
  LONG lower = 0;
  if (ReadAll(stream, &count, sizeof(count)) != S_OK) return E_FAIL;
  if (ReadAll(stream, &lower, sizeof(lower)) != S_OK) return E_FAIL;
  if (count > 0 && static_cast<LONGLONG>(lower) + count - 1 > 0x7FFFFFFF) return E_FAIL;
  // The elements are read before the array is made, so that a damaged count
  // cannot allocate more than the stream really holds.
  std::vector<CComVariant> elements;
  for (ULONG i = 0; i < count; ++i) {
    CComVariant element;
    if (HRESULT hr = ReadValue(stream, &element, depth + 1); FAILED(hr)) return hr;
    elements.push_back(std::move(element));
  }
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, lower, count);
  if (array == nullptr) return E_FAIL;
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(array, &data))) {
    SafeArrayDestroy(array);
    return E_FAIL;
  }
  // Move each element in; the array's zeroed slots own nothing yet.
  auto* slots = static_cast<VARIANT*>(data);
  for (ULONG i = 0; i < count; ++i) elements[i].Detach(&slots[i]);
  SafeArrayUnaccessData(array);
  out->Clear();
  out->vt = kVariantArray;
  out->parray = array;
  return S_OK;
}

HRESULT ReadValue(IStream* stream, CComVariant* out, int depth) {
  if (depth > kMaxDepth) return E_FAIL;
  VARTYPE type = VT_EMPTY;
  if (ReadAll(stream, &type, sizeof(type)) != S_OK) return E_FAIL;
  if ((type & kFlagBits) == 0) {
    LARGE_INTEGER back{};
    back.QuadPart = -static_cast<LONGLONG>(sizeof(type));
    if (HRESULT hr = stream->Seek(back, STREAM_SEEK_CUR, nullptr); FAILED(hr)) return hr;
    return out->ReadFromStream(stream);
  }
  if (type == kVariantArray) return ReadArray(stream, out, depth);
  return S_OK;  // other flagged types have no stream form: VT_EMPTY
}

}  // namespace

HRESULT CComVariantExt::WriteToStream(IStream* stream) const {
  if (stream == nullptr) return E_INVALIDARG;
  CComPtr<BufferStream> buffer = MakeComObject<BufferStream>();
  if (!buffer) return E_OUTOFMEMORY;
  if (HRESULT hr = WriteValue(*this, buffer, 0); FAILED(hr)) return hr;
  const std::string& bytes = buffer->bytes();
  return WriteAll(stream, bytes.data(), static_cast<ULONG>(bytes.size()));
}

HRESULT CComVariantExt::ReadFromStream(IStream* stream) {
  if (stream == nullptr) return E_INVALIDARG;
  Clear();
  CComVariant value;
  HRESULT hr = ReadValue(stream, &value, 0);
  if (FAILED(hr)) return hr;
  value.Detach(this);
  return S_OK;
}

}  // namespace kelo::corelib
