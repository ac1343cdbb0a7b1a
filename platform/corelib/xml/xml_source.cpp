#include "platform/corelib/xml/xml_source.h"

#include <cstring>

#include "platform/oleaut/safearray.h"

namespace kelo::corelib {

long CXmlSource::Read(CString&, long) { return 0; }

long CXmlSourceString::Read(CString& data, long count) {
  if (count != -1) return 0;
  data = text_;
  return data.GetLength();
}

CXmlSourceSafeArray::CXmlSourceSafeArray(const VARIANT& data) : data_(data) {}

CXmlSourceSafeArray::CXmlSourceSafeArray(const BYTE* bytes, ULONG length) {
  if (bytes == nullptr && length > 0) return;
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, length);
  if (array == nullptr) return;
  void* data = nullptr;
  if (length > 0 && SUCCEEDED(SafeArrayAccessData(array, &data))) {
    std::memcpy(data, bytes, length);
    SafeArrayUnaccessData(array);
  }
  data_.vt = VT_ARRAY | VT_UI1;
  data_.parray = array;
}

namespace {

// Elements of all dimensions; 0 when the first dimension is empty.
ULONG ElementCount(SAFEARRAY* array) {
  const UINT dimensions = SafeArrayGetDim(array);
  if (dimensions == 0) return 0;
  unsigned long long count = 1;
  for (UINT d = 1; d <= dimensions; ++d) {
    LONG lower = 0, upper = -1;
    if (FAILED(SafeArrayGetLBound(array, d, &lower)) || FAILED(SafeArrayGetUBound(array, d, &upper))) return 0;
    if (upper < lower) return 0;
    count *= static_cast<unsigned long long>(static_cast<long long>(upper) - lower + 1);
    if (count > 0x7FFFFFFF) return 0;
  }
  return static_cast<ULONG>(count);
}

}  // namespace

long CXmlSourceSafeArray::Read(CString& data, long count) {
  if (count != -1 || data_.vt != (VT_ARRAY | VT_UI1) || data_.parray == nullptr) return 0;
  SAFEARRAY* array = data_.parray;
  const ULONG elements = ElementCount(array);
  if (elements == 0) return 0;
  void* bytes = nullptr;
  if (FAILED(SafeArrayAccessData(array, &bytes))) return 0;
  data = CString(static_cast<LPCSTR>(bytes), static_cast<int>(elements));
  SafeArrayUnaccessData(array);
  return static_cast<long>(elements);
}

}  // namespace kelo::corelib
