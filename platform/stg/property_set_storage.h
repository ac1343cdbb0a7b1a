// Property sets kept in the streams and storages of a compound file.
#pragma once

#include "platform/stg/export.h"
#include "platform/stg/property_storage.h"

// The property sets of pStorage. The answer holds a reference to the storage
// and hands QueryInterface for interfaces other than its own back to it.
KELO_STG_API HRESULT StgCreatePropSetStg(IStorage* pStorage, DWORD reserved,
                                         IPropertySetStorage** ppPropSetStg);

// A property set in a stream (simple) or a storage (PROPSETFLAG_NONSIMPLE)
// that the caller provides instead of one named after its format id.
KELO_STG_API HRESULT StgCreatePropStg(IUnknown* pUnk, REFFMTID fmtid, const CLSID* pclsid,
                                      DWORD grfFlags, DWORD dwReserved,
                                      IPropertyStorage** ppPropStg);
KELO_STG_API HRESULT StgOpenPropStg(IUnknown* pUnk, REFFMTID fmtid, DWORD grfFlags,
                                    DWORD dwReserved, IPropertyStorage** ppPropStg);
