// SAFEARRAY: an array of one or more dimensions with its bounds, element
// size and lock count.
//
// Indices are given leftmost dimension first (rgIndices[0] is dimension 1),
// and the leftmost index varies fastest in memory. The descriptor stores its
// bounds the other way round: rgsabound[0] is the rightmost dimension, the
// one SafeArrayRedim changes. SafeArrayCreate takes its bounds leftmost
// first, as callers write them.
#pragma once

#include "platform/oleaut/export.h"
#include "platform/oleaut/oleaut_types.h"

KELO_OLEAUT_API SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound);
KELO_OLEAUT_API SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements);
KELO_OLEAUT_API HRESULT SafeArrayAllocDescriptor(UINT cDims, SAFEARRAY** ppsaOut);
KELO_OLEAUT_API HRESULT SafeArrayAllocDescriptorEx(VARTYPE vt, UINT cDims, SAFEARRAY** ppsaOut);
// Allocates zeroed data for the bounds and element size already set.
KELO_OLEAUT_API HRESULT SafeArrayAllocData(SAFEARRAY* psa);
KELO_OLEAUT_API HRESULT SafeArrayDestroy(SAFEARRAY* psa);
KELO_OLEAUT_API HRESULT SafeArrayDestroyData(SAFEARRAY* psa);
KELO_OLEAUT_API HRESULT SafeArrayDestroyDescriptor(SAFEARRAY* psa);
KELO_OLEAUT_API HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut);
// Copies the elements into `psaTarget`, which must have the same shape.
KELO_OLEAUT_API HRESULT SafeArrayCopyData(SAFEARRAY* psaSource, SAFEARRAY* psaTarget);
KELO_OLEAUT_API HRESULT SafeArrayLock(SAFEARRAY* psa);
KELO_OLEAUT_API HRESULT SafeArrayUnlock(SAFEARRAY* psa);
KELO_OLEAUT_API HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData);
KELO_OLEAUT_API HRESULT SafeArrayUnaccessData(SAFEARRAY* psa);
KELO_OLEAUT_API UINT SafeArrayGetDim(SAFEARRAY* psa);
KELO_OLEAUT_API UINT SafeArrayGetElemsize(SAFEARRAY* psa);
// nDim counts from 1, the leftmost dimension.
KELO_OLEAUT_API HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound);
KELO_OLEAUT_API HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound);
KELO_OLEAUT_API HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt);
// Copies an element out: a new BSTR, a VARIANT copy (the target is taken as
// uninitialised), an interface with a new reference.
KELO_OLEAUT_API HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv);
// Stores a copy of the value: for BSTR and interface arrays `pv` is the
// BSTR or interface pointer itself, otherwise it points at the value.
KELO_OLEAUT_API HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv);
KELO_OLEAUT_API HRESULT SafeArrayPtrOfIndex(SAFEARRAY* psa, LONG* rgIndices, void** ppvData);
// Changes the rightmost dimension; elements that fall away are released,
// new ones are zero.
KELO_OLEAUT_API HRESULT SafeArrayRedim(SAFEARRAY* psa, SAFEARRAYBOUND* psaboundNew);
