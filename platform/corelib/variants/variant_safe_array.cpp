#include "platform/corelib/variants/variant_safe_array.h"

#include <cstring>
#include <vector>

#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"

namespace kelo::corelib {

namespace {

// Holds access to an array's data and gives it up on every path, raises
// included.
class DataAccess {
 public:
  explicit DataAccess(SAFEARRAY* array) : array_(array) { ThrowIfFailed(SafeArrayAccessData(array_, &data_)); }
  ~DataAccess() { SafeArrayUnaccessData(array_); }
  DataAccess(const DataAccess&) = delete;
  DataAccess& operator=(const DataAccess&) = delete;
  const void* data() const { return data_; }
  void* data() { return data_; }

 private:
  SAFEARRAY* array_;
  void* data_ = nullptr;
};

bool ArraysEqual(SAFEARRAY* a, SAFEARRAY* b) {
  if (a == nullptr || b == nullptr) return a == b;
  UINT dims = SafeArrayGetDim(a);
  if (dims != SafeArrayGetDim(b)) return false;
  if (dims == 0) return true;
  UINT size = SafeArrayGetElemsize(a);
  if (size != SafeArrayGetElemsize(b)) return false;
  std::size_t total = 1;
  for (UINT d = 1; d <= dims; ++d) {
    LONG la = 0, ua = 0, lb = 0, ub = 0;
    ThrowIfFailed(SafeArrayGetLBound(a, d, &la));
    ThrowIfFailed(SafeArrayGetUBound(a, d, &ua));
    ThrowIfFailed(SafeArrayGetLBound(b, d, &lb));
    ThrowIfFailed(SafeArrayGetUBound(b, d, &ub));
    LONGLONG extent = static_cast<LONGLONG>(ua) - la;
    if (extent != static_cast<LONGLONG>(ub) - lb) return false;
    total *= static_cast<std::size_t>(extent + 1);
  }
  DataAccess da(a);
  DataAccess db(b);
  return std::memcmp(da.data(), db.data(), total * size) == 0;
}

}  // namespace

CVariantSafeArray::CVariantSafeArray() : VARIANT{} { vt = VT_EMPTY; }

CVariantSafeArray::CVariantSafeArray(const SAFEARRAY* array, VARTYPE elementType) : CVariantSafeArray() {
  SAFEARRAY* copy = nullptr;
  ThrowIfFailed(SafeArrayCopy(const_cast<SAFEARRAY*>(array), &copy));
  vt = static_cast<VARTYPE>(elementType | VT_ARRAY);
  parray = copy;
  CacheShape();
}

CVariantSafeArray::CVariantSafeArray(const VARIANT& value) : CVariantSafeArray() {
  ThrowIfFailed(::VariantCopy(this, &value));
  CacheShape();
}

CVariantSafeArray::CVariantSafeArray(const VARIANT* value) : CVariantSafeArray(*value) {}

CVariantSafeArray::CVariantSafeArray(const CVariantSafeArray& other)
    : CVariantSafeArray(static_cast<const VARIANT&>(other)) {}

CVariantSafeArray::~CVariantSafeArray() { ::VariantClear(this); }

void CVariantSafeArray::CacheShape() {
  bool array = (vt & VT_ARRAY) && parray != nullptr;
  element_size_ = array ? SafeArrayGetElemsize(parray) : 0;
  dims_ = array ? SafeArrayGetDim(parray) : 0;
}

SAFEARRAY* CVariantSafeArray::Array() const {
  if (!(vt & VT_ARRAY) || parray == nullptr) _com_issue_error(E_INVALIDARG);
  return parray;
}

void CVariantSafeArray::Attach(VARIANT* source) {
  Clear();
  std::memcpy(static_cast<VARIANT*>(this), source, sizeof(VARIANT));
  source->vt = VT_EMPTY;
  CacheShape();
}

VARIANT CVariantSafeArray::Detach() {
  VARIANT out;
  std::memcpy(&out, static_cast<VARIANT*>(this), sizeof(VARIANT));
  vt = VT_EMPTY;
  parray = nullptr;
  CacheShape();
  return out;
}

void CVariantSafeArray::Clear() {
  if (vt & VT_ARRAY) {
    if (parray != nullptr) ThrowIfFailed(SafeArrayDestroy(parray));
    std::memset(static_cast<VARIANT*>(this), 0, sizeof(VARIANT));
    vt = VT_EMPTY;
  } else {
    ThrowIfFailed(::VariantClear(this));
  }
  CacheShape();
}

void CVariantSafeArray::Create(VARTYPE elementType, ULONG dims, const SAFEARRAYBOUND* bounds) {
  Clear();
  SAFEARRAY* array = SafeArrayCreate(elementType, dims, const_cast<SAFEARRAYBOUND*>(bounds));
  if (array == nullptr) _com_issue_error(E_OUTOFMEMORY);
  vt = static_cast<VARTYPE>(elementType | VT_ARRAY);
  parray = array;
  CacheShape();
}

void CVariantSafeArray::Create(VARTYPE elementType, ULONG dims, const ULONG* counts) {
  std::vector<SAFEARRAYBOUND> bounds(dims);
  for (ULONG i = 0; i < dims; ++i) bounds[i] = SAFEARRAYBOUND{counts[i], 0};
  Create(elementType, dims, bounds.data());
}

void CVariantSafeArray::Create(VARTYPE elementType, ULONG count, const void* data, LONG lowerBound) {
  SAFEARRAYBOUND bound{count, lowerBound};
  Create(elementType, 1, &bound);
  if (data != nullptr && count > 0) CopyBinaryData(parray, data, count * element_size_);
}

void CVariantSafeArray::AccessData(void** data) { ThrowIfFailed(SafeArrayAccessData(Array(), data)); }
void CVariantSafeArray::UnaccessData() { ThrowIfFailed(SafeArrayUnaccessData(Array())); }
void CVariantSafeArray::AllocData() { ThrowIfFailed(SafeArrayAllocData(Array())); }

void CVariantSafeArray::AllocDescriptor(ULONG dims) {
  Clear();
  SAFEARRAY* array = nullptr;
  ThrowIfFailed(SafeArrayAllocDescriptor(dims, &array));
  vt = VT_ARRAY;
  parray = array;
  CacheShape();
}

void CVariantSafeArray::Copy(SAFEARRAY** out) const { ThrowIfFailed(SafeArrayCopy(Array(), out)); }

LONG CVariantSafeArray::GetLBound(ULONG dim) const {
  LONG bound = 0;
  ThrowIfFailed(SafeArrayGetLBound(Array(), dim, &bound));
  return bound;
}

LONG CVariantSafeArray::GetUBound(ULONG dim) const {
  LONG bound = 0;
  ThrowIfFailed(SafeArrayGetUBound(Array(), dim, &bound));
  return bound;
}

void CVariantSafeArray::GetElement(LONG* indices, void* out) const {
  ThrowIfFailed(SafeArrayGetElement(Array(), indices, out));
}

void CVariantSafeArray::PtrOfIndex(LONG* indices, void** out) const {
  ThrowIfFailed(SafeArrayPtrOfIndex(Array(), indices, out));
}

void CVariantSafeArray::PutElement(LONG* indices, void* value) {
  ThrowIfFailed(SafeArrayPutElement(Array(), indices, value));
}

void CVariantSafeArray::Redim(SAFEARRAYBOUND* bound) { ThrowIfFailed(SafeArrayRedim(Array(), bound)); }
void CVariantSafeArray::Lock() { ThrowIfFailed(SafeArrayLock(Array())); }
void CVariantSafeArray::Unlock() { ThrowIfFailed(SafeArrayUnlock(Array())); }

void CVariantSafeArray::Destroy() {
  ThrowIfFailed(SafeArrayDestroy(Array()));
  parray = nullptr;
  vt = VT_EMPTY;
  CacheShape();
}

void CVariantSafeArray::DestroyData() { ThrowIfFailed(SafeArrayDestroyData(Array())); }

void CVariantSafeArray::DestroyDescriptor() {
  ThrowIfFailed(SafeArrayDestroyDescriptor(Array()));
  parray = nullptr;
  vt = VT_EMPTY;
  CacheShape();
}

ULONG CVariantSafeArray::GetDim() const {
  return (vt & VT_ARRAY) && parray != nullptr ? SafeArrayGetDim(parray) : 0;
}

ULONG CVariantSafeArray::GetElementSize() const {
  return (vt & VT_ARRAY) && parray != nullptr ? SafeArrayGetElemsize(parray) : 0;
}

ULONG CVariantSafeArray::GetCount(ULONG dim) const {
  return static_cast<ULONG>(static_cast<LONGLONG>(GetUBound(dim)) - GetLBound(dim) + 1);
}

ULONG CVariantSafeArray::GetLength() const { return GetDim() == 1 ? GetCount(1) : 0; }

void CVariantSafeArray::ResizeOneDim(ULONG count) {
  SAFEARRAYBOUND bound{count, 0};
  Redim(&bound);
}

void CVariantSafeArray::GetAt(ULONG index, VARIANT* out) const {
  ThrowIfFailed(::VariantClear(out));
  if (index >= GetLength()) return;
  LONG at = static_cast<LONG>(index);
  VARTYPE element = static_cast<VARTYPE>(vt & ~VT_ARRAY);
  if (element == VT_VARIANT) {
    GetElement(&at, out);
    return;
  }
  // Elements of other types land in the VARIANT's value of their type.
  VARIANT value{};
  GetElement(&at, &value.bVal);
  value.vt = element;
  std::memcpy(out, &value, sizeof(VARIANT));
}

bool CVariantSafeArray::operator==(const VARIANT& other) const {
  return vt == other.vt && ArraysEqual(parray, other.parray);
}

bool CVariantSafeArray::operator==(SAFEARRAY* array) const { return ArraysEqual(parray, array); }

void CreateOneDimByteArray(VARIANT* value, ULONG size) {
  if (value->vt == (VT_ARRAY | VT_UI1) && value->parray != nullptr && SafeArrayGetDim(value->parray) == 1) {
    LONG lower = 0, upper = 0;
    ThrowIfFailed(SafeArrayGetLBound(value->parray, 1, &lower));
    ThrowIfFailed(SafeArrayGetUBound(value->parray, 1, &upper));
    if (static_cast<LONGLONG>(upper) - lower + 1 != size) {
      SAFEARRAYBOUND bound{size, lower};
      ThrowIfFailed(SafeArrayRedim(value->parray, &bound));
    }
    return;
  }
  ThrowIfFailed(::VariantClear(value));
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, size);
  if (array == nullptr) _com_issue_error(E_OUTOFMEMORY);
  value->vt = VT_ARRAY | VT_UI1;
  value->parray = array;
}

void CopyBinaryData(SAFEARRAY* array, const void* data, ULONG size) {
  // Never more bytes than the array holds.
  if (array == nullptr) _com_issue_error(E_INVALIDARG);
  ULONGLONG capacity = SafeArrayGetElemsize(array);
  for (UINT d = 1; d <= SafeArrayGetDim(array); ++d) {
    LONG lower = 0, upper = 0;
    ThrowIfFailed(SafeArrayGetLBound(array, d, &lower));
    ThrowIfFailed(SafeArrayGetUBound(array, d, &upper));
    capacity *= static_cast<ULONGLONG>(static_cast<LONGLONG>(upper) - lower + 1);
  }
  if (size > capacity) _com_issue_error(E_INVALIDARG);
  DataAccess access(array);
  if (size > 0) std::memcpy(access.data(), data, size);
}

}  // namespace kelo::corelib
