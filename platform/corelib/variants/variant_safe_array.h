// CVariantSafeArray: a VARIANT that holds and owns a SAFEARRAY, with the
// system's array operations wrapped so that a failing call raises
// _com_error carrying its HRESULT. Code that works with arrays inside a try
// block uses it; everything else in this library reports failure by value.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/corelib/variants/com_error.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::corelib {

class CVariantSafeArray : public VARIANT {
 public:
  CVariantSafeArray();
  // A copy of the array, typed VT_ARRAY | elementType.
  CVariantSafeArray(const SAFEARRAY* array, VARTYPE elementType);
  CVariantSafeArray(const VARIANT& value);
  CVariantSafeArray(const VARIANT* value);
  CVariantSafeArray(const CVariantSafeArray& other);
  CVariantSafeArray& operator=(const CVariantSafeArray&) = delete;
  ~CVariantSafeArray();

  // Takes over the VARIANT without copying; the source becomes VT_EMPTY.
  void Attach(VARIANT* source);
  // Hands the VARIANT over unchanged; this object becomes VT_EMPTY.
  VARIANT Detach();
  void Clear();

  void Create(VARTYPE elementType, ULONG dims, const SAFEARRAYBOUND* bounds);
  // Lower bounds 0.
  void Create(VARTYPE elementType, ULONG dims, const ULONG* counts);
  // One dimension; with data, count × element size bytes are copied in.
  void Create(VARTYPE elementType, ULONG count, const void* data, LONG lowerBound);

  void AccessData(void** data);
  void UnaccessData();
  void AllocData();
  void AllocDescriptor(ULONG dims);
  // A copy of the held array for the caller to own.
  void Copy(SAFEARRAY** out) const;
  LONG GetLBound(ULONG dim = 1) const;
  LONG GetUBound(ULONG dim = 1) const;
  void GetElement(LONG* indices, void* out) const;
  void PtrOfIndex(LONG* indices, void** out) const;
  void PutElement(LONG* indices, void* value);
  void Redim(SAFEARRAYBOUND* bound);
  void Lock();
  void Unlock();
  void Destroy();
  void DestroyData();
  void DestroyDescriptor();

  ULONG GetDim() const;          // never raises; 0 without an array
  ULONG GetElementSize() const;  // never raises; 0 without an array
  ULONG GetCount(ULONG dim) const;
  ULONG GetCount() const { return GetCount(1); }
  // The count of a one-dimensional array, else 0.
  ULONG GetLength() const;
  void ResizeOneDim(ULONG count);
  // out becomes VT_EMPTY, then, for index < GetLength(), a copy of the
  // element at that index (an index into the array, for lower bound 0).
  void GetAt(ULONG index, VARIANT* out) const;

  // Same VARIANT type and the same stored bytes in arrays of the same shape
  // (lower bounds may differ; texts and objects compare by pointer).
  bool operator==(const VARIANT& other) const;
  bool operator==(const CVariantSafeArray& other) const { return *this == static_cast<const VARIANT&>(other); }
  bool operator==(SAFEARRAY* array) const;

 private:
  SAFEARRAY* Array() const;  // raises E_INVALIDARG without an array
  void CacheShape();

  ULONG element_size_ = 0;
  ULONG dims_ = 0;
};

// Makes `value` a one-dimensional byte array of `size` bytes, reusing (and
// re-dimensioning) one it already holds. Raises on failure.
void CreateOneDimByteArray(VARIANT* value, ULONG size);
// Copies `size` bytes into the array's data. Raises on failure.
void CopyBinaryData(SAFEARRAY* array, const void* data, ULONG size);

}  // namespace kelo::corelib
