// Property values: clearing, copying and freeing, for every type the
// property sets hold. Members are task memory (CoTaskMemFree), texts of
// VT_BSTR are BSTRs.
#pragma once

#include "platform/stg/property_set_storage.h"

inline void PropVariantInit(PROPVARIANT* pvar) { *pvar = PROPVARIANT{}; }

KELO_STG_API HRESULT PropVariantClear(PROPVARIANT* pvar);
KELO_STG_API HRESULT PropVariantCopy(PROPVARIANT* pvarDest, const PROPVARIANT* pvarSrc);
KELO_STG_API HRESULT FreePropVariantArray(ULONG cVariants, PROPVARIANT* rgvars);
