/*
 * Creates, copies, locks, resizes and destroys OLE arrays. A descriptor starts as a zeroed heap
 * block with the element type kept just ahead of the public struct; once bounds and element size
 * are set, SafeArrayAllocData attaches the elements. The fFeatures bits decide whether an element
 * is a string, an interface, a VARIANT or plain bytes, and so how it is copied and released.
 * Zeroed storage counts as valid empty elements, which is what lets partly filled arrays be
 * cleaned up. A nonzero lock count makes destroying, resizing or overwriting the whole array fail.
 */
#include "platform/oleaut/safearray.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/com/unknown.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"

namespace {

using kelo::oleaut::ElementSize;

// Every descriptor is preceded by a header that holds the element type, so
// that arrays made either way answer SafeArrayGetVartype.
constexpr size_t kHeader = 16;
constexpr USHORT kMaxDims = 64;
constexpr ULONG kMaxLocks = 0xFFFF;
// With one of these flags set, neither the data block nor the descriptor is freed or resized here.
// SafeArrayCopy strips them, because its result lives on the heap.
constexpr USHORT kOwnedStorage = FADF_AUTO | FADF_STATIC | FADF_EMBEDDED;

// The type sits in the last four bytes of the header, so with a 16-byte header it is at offset 12
// of the block. The pointer is meaningful only for a descriptor that has this header in front of
// it.
VARTYPE* StoredType(SAFEARRAY* psa) {
  return reinterpret_cast<VARTYPE*>(reinterpret_cast<BYTE*>(psa) - sizeof(DWORD));
}

// A result of 0 marks plain data, which is copied with memcpy and dropped without cleanup.
USHORT FeaturesOf(VARTYPE vt) {
  switch (vt) {
    case VT_BSTR: return FADF_BSTR;
    case VT_UNKNOWN: return FADF_UNKNOWN;
    case VT_DISPATCH: return FADF_DISPATCH;
    case VT_VARIANT: return FADF_VARIANT;
    default: return 0;
  }
}

// Elements in the whole array, or false if it would not fit in memory.
bool CountElements(const SAFEARRAY* psa, size_t* count) {
  size_t n = 1;
  for (USHORT i = 0; i < psa->cDims; ++i) {
    ULONG c = psa->rgsabound[i].cElements;
    // Dividing first keeps the product from wrapping. A zero bound skips the division and makes
    // the count 0, so 3 x 0 x 5 is an empty array and not an error.
    if (c != 0 && n > std::numeric_limits<size_t>::max() / c) return false;
    n *= c;
  }
  *count = n;
  return true;
}

bool DataBytes(const SAFEARRAY* psa, size_t* bytes) {
  size_t n;
  if (!CountElements(psa, &n)) return false;
  // Half the size_t range is the limit, so that byte offsets into the block also fit a signed
  // pointer difference. The zero test protects the division.
  if (psa->cbElements != 0 && n > (std::numeric_limits<size_t>::max() / 2) / psa->cbElements)
    return false;
  *bytes = n * psa->cbElements;
  return true;
}

// Bounds of the last element must be representable too.
bool BoundsValid(const SAFEARRAYBOUND& b) {
  // An empty dimension has no last element, so its lower bound is free. Otherwise the sum is done
  // in 64 bits: a lower bound of 2147483646 passes with 2 elements and fails with 3.
  return b.cElements == 0 ||
         static_cast<long long>(b.lLbound) + b.cElements - 1 <= std::numeric_limits<LONG>::max();
}

// The count is a parameter, not read from the descriptor, so that SafeArrayRedim can release just
// a tail. Slots are nulled as they are released, so going over the same storage again frees
// nothing twice.
void ReleaseElements(SAFEARRAY* psa, BYTE* data, size_t count) {
  if (!data) return;
  if (psa->fFeatures & FADF_BSTR) {
    auto* p = reinterpret_cast<BSTR*>(data);
    for (size_t i = 0; i < count; ++i) {
      SysFreeString(p[i]);
      p[i] = nullptr;
    }
  } else if (psa->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
    auto* p = reinterpret_cast<IUnknown**>(data);
    for (size_t i = 0; i < count; ++i) {
      if (p[i]) p[i]->Release();
      p[i] = nullptr;
    }
  } else if (psa->fFeatures & FADF_VARIANT) {
    auto* p = reinterpret_cast<VARIANT*>(data);
    for (size_t i = 0; i < count; ++i) VariantClear(&p[i]);
  }
}

// Copies `count` elements of `source` into the zeroed `target` storage.
HRESULT CopyElements(SAFEARRAY* source, const BYTE* from, BYTE* to, size_t count) {
  if (source->fFeatures & FADF_BSTR) {
    auto* s = reinterpret_cast<const BSTR*>(from);
    auto* d = reinterpret_cast<BSTR*>(to);
    for (size_t i = 0; i < count; ++i) {
      if (!s[i]) continue;
      // The length is taken in bytes, so embedded zeros and odd byte lengths survive the copy.
      d[i] = SysAllocStringByteLen(reinterpret_cast<LPCSTR>(s[i]), SysStringByteLen(s[i]));
      // Elements copied so far stay in the target and the rest are still zero, so the caller can
      // release the target as a normal array.
      if (!d[i]) return E_OUTOFMEMORY;
    }
  } else if (source->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
    auto* s = reinterpret_cast<IUnknown* const*>(from);
    auto* d = reinterpret_cast<IUnknown**>(to);
    for (size_t i = 0; i < count; ++i) {
      d[i] = s[i];
      if (d[i]) d[i]->AddRef();
    }
  } else if (source->fFeatures & FADF_VARIANT) {
    auto* s = reinterpret_cast<const VARIANT*>(from);
    auto* d = reinterpret_cast<VARIANT*>(to);
    for (size_t i = 0; i < count; ++i) {
      if (HRESULT hr = VariantCopy(&d[i], &s[i]); FAILED(hr)) return hr;
    }
  } else if (count) {
    std::memcpy(to, from, count * source->cbElements);
  }
  return S_OK;
}

// Element offset, leftmost index first; rgsabound holds the leftmost
// dimension last.
HRESULT CellOffset(SAFEARRAY* psa, const LONG* indices, size_t* offset) {
  // With 3 elements from 1 in the leftmost dimension and 4 from 0 in the next, indices {2, 3} give
  // 1 * 1 + 3 * 3 = cell 10, which is byte offset 40 for 4-byte elements.
  size_t cell = 0;
  size_t stride = 1;
  for (USHORT i = 0; i < psa->cDims; ++i) {
    const SAFEARRAYBOUND& b = psa->rgsabound[psa->cDims - 1 - i];
    // Widened before subtracting, since an index far from a negative lower bound could overflow a
    // LONG.
    long long rel = static_cast<long long>(indices[i]) - b.lLbound;
    if (rel < 0 || rel >= static_cast<long long>(b.cElements)) return DISP_E_BADINDEX;
    cell += static_cast<size_t>(rel) * stride;
    stride *= b.cElements;
  }
  *offset = cell * psa->cbElements;
  return S_OK;
}

// The lock count is a plain field of a public struct, so atomicity is applied at the access
// instead of in the type. Code that changes the count should go through here.
std::atomic_ref<ULONG> Locks(SAFEARRAY* psa) { return std::atomic_ref<ULONG>(psa->cLocks); }

bool IsLocked(SAFEARRAY* psa) { return Locks(psa).load() != 0; }

}  // namespace

HRESULT SafeArrayAllocDescriptor(UINT cDims, SAFEARRAY** ppsaOut) {
  if (!ppsaOut) return E_POINTER;
  *ppsaOut = nullptr;
  if (cDims == 0 || cDims > kMaxDims) return E_INVALIDARG;
  // SAFEARRAY already contains one bound, so only the further ones are added: three dimensions
  // need two more.
  size_t bytes = kHeader + sizeof(SAFEARRAY) + (cDims - 1) * sizeof(SAFEARRAYBOUND);
  // Zeroing gives a descriptor with no flags, no locks and a null pvData, the state
  // SafeArrayAllocData insists on.
  auto* block = static_cast<BYTE*>(std::calloc(1, bytes));
  if (!block) return E_OUTOFMEMORY;
  auto* psa = reinterpret_cast<SAFEARRAY*>(block + kHeader);
  psa->cDims = static_cast<USHORT>(cDims);
  *ppsaOut = psa;
  return S_OK;
}

HRESULT SafeArrayAllocDescriptorEx(VARTYPE vt, UINT cDims, SAFEARRAY** ppsaOut) {
  ULONG size = ElementSize(vt);
  if (size == 0) return E_INVALIDARG;
  if (HRESULT hr = SafeArrayAllocDescriptor(cDims, ppsaOut); FAILED(hr)) return hr;
  SAFEARRAY* psa = *ppsaOut;
  psa->cbElements = size;
  psa->fFeatures = FeaturesOf(vt) | FADF_HAVEVARTYPE;
  *StoredType(psa) = vt;
  return S_OK;
}

// Needs cbElements and the bounds in place, as the size is computed from them. Existing data is
// refused, because replacing the pointer would leak the old block and its elements.
HRESULT SafeArrayAllocData(SAFEARRAY* psa) {
  if (!psa) return E_INVALIDARG;
  if (psa->pvData) return E_INVALIDARG;
  size_t bytes;
  if (!DataBytes(psa, &bytes)) return E_OUTOFMEMORY;
  // At least one byte, so that an empty array still has data to access.
  psa->pvData = std::calloc(1, bytes ? bytes : 1);
  return psa->pvData ? S_OK : E_OUTOFMEMORY;
}

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound) {
  if (!rgsabound) return nullptr;
  for (UINT i = 0; i < cDims; ++i)
    if (!BoundsValid(rgsabound[i])) return nullptr;
  SAFEARRAY* psa = nullptr;
  if (FAILED(SafeArrayAllocDescriptorEx(vt, cDims, &psa))) return nullptr;
  // Reverses the caller's order: for two dimensions, rgsabound[0] given by the caller lands in
  // slot 1 of the descriptor and the second one in slot 0.
  for (UINT i = 0; i < cDims; ++i) psa->rgsabound[cDims - 1 - i] = rgsabound[i];
  if (FAILED(SafeArrayAllocData(psa))) {
    SafeArrayDestroyDescriptor(psa);
    return nullptr;
  }
  return psa;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements) {
  SAFEARRAYBOUND bound{cElements, lLbound};
  return SafeArrayCreate(vt, 1, &bound);
}

HRESULT SafeArrayDestroyData(SAFEARRAY* psa) {
  if (!psa) return E_INVALIDARG;
  if (IsLocked(psa)) return DISP_E_ARRAYISLOCKED;
  if (!psa->pvData) return S_OK;
  size_t count;
  if (!CountElements(psa, &count)) return E_UNEXPECTED;
  // Elements go before the memory is cleared or freed, since the only pointers to their strings
  // and objects are in it.
  ReleaseElements(psa, static_cast<BYTE*>(psa->pvData), count);
  // Storage the array does not own is only emptied.
  if (psa->fFeatures & kOwnedStorage) {
    size_t bytes;
    if (DataBytes(psa, &bytes)) std::memset(psa->pvData, 0, bytes);
    return S_OK;
  }
  std::free(psa->pvData);
  psa->pvData = nullptr;
  return S_OK;
}

HRESULT SafeArrayDestroyDescriptor(SAFEARRAY* psa) {
  if (!psa) return E_INVALIDARG;
  if (IsLocked(psa)) return DISP_E_ARRAYISLOCKED;
  if (psa->fFeatures & kOwnedStorage) return S_OK;
  // The allocation began at the header, so that address, not the descriptor's, must go to free.
  std::free(reinterpret_cast<BYTE*>(psa) - kHeader);
  return S_OK;
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa) {
  if (!psa) return S_OK;
  if (IsLocked(psa)) return DISP_E_ARRAYISLOCKED;
  // Data goes first because releasing it needs the flags and bounds in the descriptor. If it
  // fails, the descriptor is kept and the array remains usable.
  if (HRESULT hr = SafeArrayDestroyData(psa); FAILED(hr)) return hr;
  return SafeArrayDestroyDescriptor(psa);
}

HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut) {
  if (!ppsaOut) return E_INVALIDARG;
  *ppsaOut = nullptr;
  // Copying a null array succeeds and yields null.
  if (!psa) return S_OK;
  SAFEARRAY* copy = nullptr;
  if (HRESULT hr = SafeArrayAllocDescriptor(psa->cDims, &copy); FAILED(hr)) return hr;
  copy->fFeatures = psa->fFeatures & ~kOwnedStorage;
  copy->cbElements = psa->cbElements;
  *StoredType(copy) = *StoredType(psa);
  std::memcpy(copy->rgsabound, psa->rgsabound, psa->cDims * sizeof(SAFEARRAYBOUND));
  if (psa->pvData) {
    HRESULT hr = SafeArrayAllocData(copy);
    size_t count = 0;
    if (SUCCEEDED(hr) && !CountElements(psa, &count)) hr = E_UNEXPECTED;
    if (SUCCEEDED(hr))
      hr = CopyElements(psa, static_cast<const BYTE*>(psa->pvData),
                        static_cast<BYTE*>(copy->pvData), count);
    if (FAILED(hr)) {
      // This also covers a copy that stopped halfway, as the elements not reached are still zero.
      SafeArrayDestroy(copy);
      return hr;
    }
  }
  *ppsaOut = copy;
  return S_OK;
}

HRESULT SafeArrayCopyData(SAFEARRAY* psaSource, SAFEARRAY* psaTarget) {
  if (!psaSource || !psaTarget) return E_INVALIDARG;
  // The masked flags describe where the storage lives and whether it may be resized, not what the
  // elements are, so arrays that differ only there are compatible.
  if (psaSource->cDims != psaTarget->cDims || psaSource->cbElements != psaTarget->cbElements ||
      (psaSource->fFeatures & ~kOwnedStorage & ~FADF_FIXEDSIZE) !=
          (psaTarget->fFeatures & ~kOwnedStorage & ~FADF_FIXEDSIZE))
    return E_INVALIDARG;
  for (USHORT i = 0; i < psaSource->cDims; ++i) {
    if (psaSource->rgsabound[i].cElements != psaTarget->rgsabound[i].cElements ||
        psaSource->rgsabound[i].lLbound != psaTarget->rgsabound[i].lLbound)
      return E_INVALIDARG;
  }
  // Must precede the release below, which would otherwise destroy the very elements about to be
  // copied.
  if (psaSource == psaTarget) return S_OK;
  if (!psaSource->pvData || !psaTarget->pvData) return E_INVALIDARG;
  if (IsLocked(psaTarget)) return DISP_E_ARRAYISLOCKED;
  size_t count;
  if (!CountElements(psaSource, &count)) return E_UNEXPECTED;
  // The old contents are gone from here on. If copying then fails, the target holds the elements
  // copied so far followed by empty ones.
  ReleaseElements(psaTarget, static_cast<BYTE*>(psaTarget->pvData), count);
  std::memset(psaTarget->pvData, 0, count * psaTarget->cbElements);
  return CopyElements(psaSource, static_cast<const BYTE*>(psaSource->pvData),
                      static_cast<BYTE*>(psaTarget->pvData), count);
}

HRESULT SafeArrayLock(SAFEARRAY* psa) {
  if (!psa) return E_INVALIDARG;
  auto locks = Locks(psa);
  // A failed exchange reloads `current`, so the limit is tested again against the latest count on
  // each pass.
  ULONG current = locks.load();
  do {
    if (current >= kMaxLocks) return E_UNEXPECTED;
  } while (!locks.compare_exchange_weak(current, current + 1));
  return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* psa) {
  if (!psa) return E_INVALIDARG;
  auto locks = Locks(psa);
  ULONG current = locks.load();
  do {
    // An unlock without a matching lock is reported instead of wrapping the count round to its
    // maximum.
    if (current == 0) return E_UNEXPECTED;
  } while (!locks.compare_exchange_weak(current, current - 1));
  return S_OK;
}

// On success the array stays locked until SafeArrayUnaccessData, which keeps the returned pointer
// from being freed or moved by a resize. The pointer is null if no data was allocated.
HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData) {
  if (!psa || !ppvData) return E_INVALIDARG;
  if (HRESULT hr = SafeArrayLock(psa); FAILED(hr)) {
    *ppvData = nullptr;
    return hr;
  }
  *ppvData = psa->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* psa) { return SafeArrayUnlock(psa); }

UINT SafeArrayGetDim(SAFEARRAY* psa) { return psa ? psa->cDims : 0; }

UINT SafeArrayGetElemsize(SAFEARRAY* psa) { return psa ? psa->cbElements : 0; }

HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound) {
  if (!psa || !plLbound) return E_INVALIDARG;
  // Dimension 1 of 3 is read from rgsabound[2], dimension 3 from rgsabound[0].
  if (nDim < 1 || nDim > psa->cDims) return DISP_E_BADINDEX;
  *plLbound = psa->rgsabound[psa->cDims - nDim].lLbound;
  return S_OK;
}

// The bound is inclusive: 5 elements from 1 give 5, and an empty dimension from 0 gives -1.
HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound) {
  if (!psa || !plUbound) return E_INVALIDARG;
  if (nDim < 1 || nDim > psa->cDims) return DISP_E_BADINDEX;
  const SAFEARRAYBOUND& b = psa->rgsabound[psa->cDims - nDim];
  *plUbound = static_cast<LONG>(static_cast<long long>(b.lLbound) + b.cElements - 1);
  return S_OK;
}

// Without a recorded type only the flagged kinds can be told apart; plain data of some size could
// be several types, so it is an error.
HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt) {
  if (!psa || !pvt) return E_INVALIDARG;
  if (psa->fFeatures & FADF_HAVEVARTYPE) {
    *pvt = *StoredType(psa);
  } else if (psa->fFeatures & FADF_BSTR) {
    *pvt = VT_BSTR;
  } else if (psa->fFeatures & FADF_UNKNOWN) {
    *pvt = VT_UNKNOWN;
  } else if (psa->fFeatures & FADF_DISPATCH) {
    *pvt = VT_DISPATCH;
  } else if (psa->fFeatures & FADF_VARIANT) {
    *pvt = VT_VARIANT;
  } else {
    return E_INVALIDARG;
  }
  return S_OK;
}

// Hands out a pointer into the array itself without locking or adding a reference, so it is good
// only until the data is freed or resized.
HRESULT SafeArrayPtrOfIndex(SAFEARRAY* psa, LONG* rgIndices, void** ppvData) {
  if (!psa || !rgIndices || !ppvData) return E_INVALIDARG;
  if (!psa->pvData) return E_INVALIDARG;
  size_t offset;
  if (HRESULT hr = CellOffset(psa, rgIndices, &offset); FAILED(hr)) return hr;
  *ppvData = static_cast<BYTE*>(psa->pvData) + offset;
  return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv) {
  if (!psa || !rgIndices || !pv) return E_INVALIDARG;
  void* cell;
  if (HRESULT hr = SafeArrayPtrOfIndex(psa, rgIndices, &cell); FAILED(hr)) return hr;
  // Held while the element is copied, so that a destroy or resize is refused meanwhile. The
  // branches below record errors in `hr` instead of returning, so that the unlock is reached.
  if (HRESULT hr = SafeArrayLock(psa); FAILED(hr)) return hr;
  HRESULT hr = S_OK;
  if (psa->fFeatures & FADF_BSTR) {
    BSTR s = *static_cast<BSTR*>(cell);
    BSTR copy = nullptr;
    if (s) {
      copy = SysAllocStringByteLen(reinterpret_cast<LPCSTR>(s), SysStringByteLen(s));
      if (!copy) hr = E_OUTOFMEMORY;
    }
    if (SUCCEEDED(hr)) *static_cast<BSTR*>(pv) = copy;
  } else if (psa->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
    IUnknown* unk = *static_cast<IUnknown**>(cell);
    if (unk) unk->AddRef();
    *static_cast<IUnknown**>(pv) = unk;
  } else if (psa->fFeatures & FADF_VARIANT) {
    auto* out = static_cast<VARIANT*>(pv);
    // VariantCopy clears its destination first, and would try to free garbage in an uninitialised
    // one.
    VariantInit(out);
    hr = VariantCopy(out, static_cast<VARIANT*>(cell));
  } else {
    std::memcpy(pv, cell, psa->cbElements);
  }
  SafeArrayUnlock(psa);
  return hr;
}

HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv) {
  if (!psa || !rgIndices) return E_INVALIDARG;
  void* cell;
  if (HRESULT hr = SafeArrayPtrOfIndex(psa, rgIndices, &cell); FAILED(hr)) return hr;
  bool pointer_value = psa->fFeatures & (FADF_BSTR | FADF_UNKNOWN | FADF_DISPATCH);
  // For strings and interfaces null is itself a value and empties the cell; for other kinds there
  // would be nothing to read from.
  if (!pv && !pointer_value) return E_INVALIDARG;
  if (HRESULT hr = SafeArrayLock(psa); FAILED(hr)) return hr;
  HRESULT hr = S_OK;
  if (psa->fFeatures & FADF_BSTR) {
    auto s = static_cast<BSTR>(pv);
    BSTR copy = nullptr;
    if (s) {
      // The copy is made before the old string is freed, so running out of memory leaves the cell
      // unchanged and `pv` may even be the string already stored there.
      copy = SysAllocStringByteLen(reinterpret_cast<LPCSTR>(s), SysStringByteLen(s));
      if (!copy) hr = E_OUTOFMEMORY;
    }
    if (SUCCEEDED(hr)) {
      SysFreeString(*static_cast<BSTR*>(cell));
      *static_cast<BSTR*>(cell) = copy;
    }
  } else if (psa->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
    auto* unk = static_cast<IUnknown*>(pv);
    // The new reference is taken before the old one is dropped; if both are the same object, the
    // reverse order could destroy it.
    if (unk) unk->AddRef();
    IUnknown*& slot = *static_cast<IUnknown**>(cell);
    if (slot) slot->Release();
    slot = unk;
  } else if (psa->fFeatures & FADF_VARIANT) {
    hr = VariantCopy(static_cast<VARIANT*>(cell), static_cast<VARIANT*>(pv));
  } else {
    std::memcpy(cell, pv, psa->cbElements);
  }
  SafeArrayUnlock(psa);
  return hr;
}

HRESULT SafeArrayRedim(SAFEARRAY* psa, SAFEARRAYBOUND* psaboundNew) {
  if (!psa || !psaboundNew) return E_INVALIDARG;
  if (!BoundsValid(*psaboundNew)) return E_INVALIDARG;
  if (IsLocked(psa)) return DISP_E_ARRAYISLOCKED;
  if (psa->fFeatures & (FADF_FIXEDSIZE | kOwnedStorage)) return E_INVALIDARG;
  size_t old_count;
  if (!CountElements(psa, &old_count)) return E_UNEXPECTED;
  // The counting helpers read the descriptor, so the new bound is installed provisionally and the
  // old one kept for putting back on failure.
  SAFEARRAYBOUND old_bound = psa->rgsabound[0];
  psa->rgsabound[0] = *psaboundNew;
  size_t new_count, new_bytes;
  if (!CountElements(psa, &new_count) || !DataBytes(psa, &new_bytes)) {
    psa->rgsabound[0] = old_bound;
    return E_OUTOFMEMORY;
  }
  if (!psa->pvData) return S_OK;
  // The rightmost dimension varies slowest, so the kept elements stay where
  // they are.
  auto* data = static_cast<BYTE*>(psa->pvData);
  // Going from 3 x 4 to 3 x 2 releases elements 6 to 11. It must happen before realloc, which may
  // discard the tail.
  if (new_count < old_count) {
    ReleaseElements(psa, data + new_count * psa->cbElements, old_count - new_count);
  }
  void* grown = std::realloc(data, new_bytes ? new_bytes : 1);
  if (!grown) {
    // A smaller size fits in the old block; a failed growth leaves the
    // array as it was.
    if (new_count <= old_count) return S_OK;
    psa->rgsabound[0] = old_bound;
    return E_OUTOFMEMORY;
  }
  if (new_count > old_count) {
    // realloc leaves the added part uninitialised. Growing from 6 to 12 elements clears 6 to 11,
    // so they read as empty values.
    std::memset(static_cast<BYTE*>(grown) + old_count * psa->cbElements, 0,
                (new_count - old_count) * psa->cbElements);
  }
  psa->pvData = grown;
  return S_OK;
}
