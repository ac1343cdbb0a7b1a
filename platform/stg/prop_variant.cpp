/*
 * Clears, copies and frees PROPVARIANT values, choosing the work from vt: interface pointers are
 * counted, safe arrays go to the SAFEARRAY functions, and other types follow the row that
 * FindPropType gives. FreeMembers and CopyMembers handle those rows and call back into
 * PropVariantClear and PropVariantCopy for the elements of a variant vector. A copy that needs
 * memory is built in a local value and reaches the destination only when complete. Memory comes
 * from PropAlloc and PropAllocBstr, so it must be freed by their counterparts.
 */
#include "platform/stg/prop_variant.h"

#include <cstring>
#include <exception>
#include <string>

#include "platform/oleaut/safearray.h"
#include "platform/stg/prop_variant_memory.h"
#include "platform/stg/prop_variant_types.h"

using namespace kelo::stg::detail;

namespace {

// Null comes back both for a null source and for a failed allocation, so callers test the source
// first to tell the two apart.
char* CopyText(const char* s) {
  if (!s) return nullptr;
  std::size_t n = std::strlen(s) + 1;
  auto* copy = static_cast<char*>(PropAlloc(n));
  if (copy) std::memcpy(copy, s, n);
  return copy;
}

OLECHAR* CopyText(const OLECHAR* s) {
  if (!s) return nullptr;
  std::size_t n = std::char_traits<OLECHAR>::length(s) + 1;
  auto* copy = static_cast<OLECHAR*>(PropAlloc(n * sizeof(OLECHAR)));
  if (copy) std::memcpy(copy, s, n * sizeof(OLECHAR));
  return copy;
}

// Uses the BSTR's stored length, so characters after an embedded null are copied too.
BSTR CopyBstr(BSTR s) { return s ? PropAllocBstr(s, PropBstrLen(s)) : nullptr; }

// The data of clipboard data into new memory; dest holds src's fields and
// owns its data, or has none.
HRESULT CopyClipData(const CLIPDATA& src, CLIPDATA& dest) {
  dest = src;
  // The assignment above duplicated the pointer; it is nulled before anything can fail, or
  // clearing dest would free src's data.
  dest.pClipData = nullptr;
  std::size_t size = ClipDataSize(src);
  if (size == 0 || !src.pClipData) return S_OK;
  if (!(dest.pClipData = static_cast<BYTE*>(PropAlloc(size)))) return E_OUTOFMEMORY;
  std::memcpy(dest.pClipData, src.pClipData, size);
  return S_OK;
}

// In these types the value is an interface pointer reachable through punkVal, so one AddRef or
// Release serves them all.
bool IsInterfaceType(VARTYPE vt) {
  return vt == VT_UNKNOWN || vt == VT_DISPATCH || vt == VT_STREAM || vt == VT_STORAGE ||
         vt == VT_STREAMED_OBJECT || vt == VT_STORED_OBJECT;
}

// Frees what the members of a value of a known type point to.
void FreeMembers(PROPVARIANT& v, const PropTypeInfo& info, bool isVector) {
  if (isVector) {
    // The counted-array members share one layout of count and pointer, so caub reads the array
    // whatever its element type.
    BYTE* elems = v.caub.pElems;
    for (ULONG i = 0; elems && i < v.caub.cElems; ++i) {
      switch (info.kind) {
        case PropKind::Bstr: PropFreeBstr(v.cabstr.pElems[i]); break;
        case PropKind::Lpstr: PropFree(v.calpstr.pElems[i]); break;
        case PropKind::Lpwstr: PropFree(v.calpwstr.pElems[i]); break;
        case PropKind::Variant: PropVariantClear(&v.capropvar.pElems[i]); break;
        case PropKind::ClipData: PropFree(v.caclipdata.pElems[i].pClipData); break;
        default: i = v.caub.cElems; break;  // fixed-size elements own nothing
      }
    }
    PropFree(elems);
    return;
  }
  switch (info.kind) {
    case PropKind::Bstr: PropFreeBstr(v.bstrVal); break;
    case PropKind::Lpstr: PropFree(v.pszVal); break;
    case PropKind::Lpwstr: PropFree(v.pwszVal); break;
    case PropKind::Clsid: PropFree(v.puuid); break;
    case PropKind::Blob: PropFree(v.blob.pBlobData); break;
    case PropKind::ClipData:
      // The data goes first, as its pointer lives in the structure freed next.
      if (v.pclipdata) PropFree(v.pclipdata->pClipData);
      PropFree(v.pclipdata);
      break;
    default: break;
  }
}

// Copies the members of src (bitwise already in dest) into new memory.
// On failure dest owns what was copied so far and can be cleared.
HRESULT CopyMembers(PROPVARIANT& dest, const PROPVARIANT& src, const PropTypeInfo& info,
                    bool isVector) {
  if (isVector) {
    ULONG n = src.caub.cElems;
    std::size_t size = VectorElementSize(info);
    // Count and pointer still name src's array here; they are emptied so that a failed allocation
    // leaves nothing of src's for the caller to free.
    dest.caub.cElems = 0;
    dest.caub.pElems = nullptr;
    if (n == 0 || !src.caub.pElems) return S_OK;
    auto* elems = static_cast<BYTE*>(PropAlloc(size * n));
    if (!elems) return E_OUTOFMEMORY;
    // Zeroed elements let a copy that stops midway be cleared: if element 2 of 5 fails, elements 2
    // to 4 hold null pointers or VT_EMPTY and free nothing.
    std::memset(elems, 0, size * n);
    dest.caub.pElems = elems;
    dest.caub.cElems = n;
    if (info.kind == PropKind::Fixed || info.kind == PropKind::Clsid) {
      std::memcpy(elems, src.caub.pElems, size * n);
      return S_OK;
    }
    for (ULONG i = 0; i < n; ++i) {
      switch (info.kind) {
        case PropKind::Bstr:
          // A null element stays null; only a null result from a non-null source means that memory
          // ran out.
          if (src.cabstr.pElems[i] && !(dest.cabstr.pElems[i] = CopyBstr(src.cabstr.pElems[i])))
            return E_OUTOFMEMORY;
          break;
        case PropKind::Lpstr:
          if (src.calpstr.pElems[i] && !(dest.calpstr.pElems[i] = CopyText(src.calpstr.pElems[i])))
            return E_OUTOFMEMORY;
          break;
        case PropKind::Lpwstr:
          if (src.calpwstr.pElems[i] &&
              !(dest.calpwstr.pElems[i] = CopyText(src.calpwstr.pElems[i])))
            return E_OUTOFMEMORY;
          break;
        case PropKind::Variant:
          if (HRESULT hr = PropVariantCopy(&dest.capropvar.pElems[i], &src.capropvar.pElems[i]);
              FAILED(hr))
            return hr;
          break;
        case PropKind::ClipData:
          if (HRESULT hr = CopyClipData(src.caclipdata.pElems[i], dest.caclipdata.pElems[i]); FAILED(hr))
            return hr;
          break;
        default: break;
      }
    }
    return S_OK;
  }
  switch (info.kind) {
    case PropKind::Bstr:
      // The scalar cases null dest's pointer before allocating, since dest began as a bitwise copy
      // and must not own src's memory when the call fails.
      dest.bstrVal = nullptr;
      if (src.bstrVal && !(dest.bstrVal = CopyBstr(src.bstrVal))) return E_OUTOFMEMORY;
      break;
    case PropKind::Lpstr:
      dest.pszVal = nullptr;
      if (src.pszVal && !(dest.pszVal = CopyText(src.pszVal))) return E_OUTOFMEMORY;
      break;
    case PropKind::Lpwstr:
      dest.pwszVal = nullptr;
      if (src.pwszVal && !(dest.pwszVal = CopyText(src.pwszVal))) return E_OUTOFMEMORY;
      break;
    case PropKind::Clsid:
      dest.puuid = nullptr;
      if (src.puuid) {
        if (!(dest.puuid = static_cast<CLSID*>(PropAlloc(sizeof(CLSID))))) return E_OUTOFMEMORY;
        *dest.puuid = *src.puuid;
      }
      break;
    case PropKind::Blob:
      dest.blob.pBlobData = nullptr;
      if (src.blob.pBlobData && src.blob.cbSize) {
        if (!(dest.blob.pBlobData = static_cast<BYTE*>(PropAlloc(src.blob.cbSize)))) {
          // Keeps size and pointer consistent: no data, so no bytes.
          dest.blob.cbSize = 0;
          return E_OUTOFMEMORY;
        }
        std::memcpy(dest.blob.pBlobData, src.blob.pBlobData, src.blob.cbSize);
      }
      break;
    case PropKind::ClipData:
      dest.pclipdata = nullptr;
      if (src.pclipdata) {
        if (!(dest.pclipdata = static_cast<CLIPDATA*>(PropAlloc(sizeof(CLIPDATA))))) return E_OUTOFMEMORY;
        if (HRESULT hr = CopyClipData(*src.pclipdata, *dest.pclipdata); FAILED(hr)) return hr;
      }
      break;
    default: break;
  }
  return S_OK;
}

// The row for a type in the shape vt gives it, or null when the sets do not allow that shape:
// VT_BLOB is found, VT_VECTOR | VT_BLOB is not.
const PropTypeInfo* InfoOf(VARTYPE vt) {
  if (vt & (VT_ARRAY | VT_BYREF | VT_RESERVED)) return nullptr;
  const PropTypeInfo* info = FindPropType(vt & VT_TYPEMASK);
  if (!info) return nullptr;
  bool isVector = (vt & VT_VECTOR) != 0;
  return (isVector ? info->vector : info->scalar) ? info : nullptr;
}

}  // namespace

HRESULT PropVariantClear(PROPVARIANT* pvar) {
  if (!pvar) return S_OK;
  try {
    VARTYPE vt = pvar->vt;
    if (IsInterfaceType(vt)) {
      if (pvar->punkVal) pvar->punkVal->Release();
    } else if (vt & VT_BYREF) {
      // By-reference values point at memory the caller owns.
    } else if (vt & VT_ARRAY) {
      // pvar keeps its value if the array cannot be destroyed, for instance while it is locked.
      if (HRESULT hr = SafeArrayDestroy(pvar->parray); FAILED(hr)) return hr;
    } else if (const PropTypeInfo* info = InfoOf(vt)) {
      FreeMembers(*pvar, *info, (vt & VT_VECTOR) != 0);
    } else {
      return STG_E_INVALIDPARAMETER;
    }
    // Leaves VT_EMPTY with no pointers, so clearing again frees nothing twice.
    PropVariantInit(pvar);
    return S_OK;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

// pvarDest's earlier contents are overwritten without being freed, so a caller that still needs
// them released clears it first.
HRESULT PropVariantCopy(PROPVARIANT* pvarDest, const PROPVARIANT* pvarSrc) {
  if (!pvarDest || !pvarSrc) return E_INVALIDARG;
  try {
    VARTYPE vt = pvarSrc->vt;
    if (IsInterfaceType(vt)) {
      *pvarDest = *pvarSrc;
      if (pvarDest->punkVal) pvarDest->punkVal->AddRef();
      return S_OK;
    }
    if ((vt & VT_ARRAY) && !(vt & VT_BYREF)) {
      PROPVARIANT copy = *pvarSrc;
      copy.parray = nullptr;
      if (pvarSrc->parray)
        if (HRESULT hr = SafeArrayCopy(pvarSrc->parray, &copy.parray); FAILED(hr)) {
          PropVariantInit(pvarDest);
          return hr;
        }
      *pvarDest = copy;
      return S_OK;
    }
    const PropTypeInfo* info = InfoOf(vt);
    if (!info) {
      PropVariantInit(pvarDest);
      return STG_E_INVALIDPARAMETER;
    }
    PROPVARIANT copy = *pvarSrc;
    if (HRESULT hr = CopyMembers(copy, *pvarSrc, *info, (vt & VT_VECTOR) != 0); FAILED(hr)) {
      // copy owns just the members duplicated so far, which is what CopyMembers guarantees on
      // failure.
      PropVariantClear(&copy);
      PropVariantInit(pvarDest);
      return hr;
    }
    *pvarDest = copy;
    return S_OK;
  } catch (...) {
    PropVariantInit(pvarDest);
    return E_UNEXPECTED;
  }
}

HRESULT FreePropVariantArray(ULONG cVariants, PROPVARIANT* rgvars) {
  if (!rgvars) return E_INVALIDARG;
  // Goes on after a failure so the remaining values are still freed; the last failure is returned.
  HRESULT result = S_OK;
  for (ULONG i = 0; i < cVariants; ++i)
    if (HRESULT hr = PropVariantClear(&rgvars[i]); FAILED(hr)) result = hr;
  return result;
}
