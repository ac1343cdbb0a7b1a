#include "stg/property_set_storage.h"

HRESULT StgCreatePropSetStg(IStorage* pStorage, DWORD reserved,
                            IPropertySetStorage** ppPropSetStg) {
  (void)pStorage;
  (void)reserved;
  if (ppPropSetStg) *ppPropSetStg = nullptr;
  return E_NOTIMPL;
}
