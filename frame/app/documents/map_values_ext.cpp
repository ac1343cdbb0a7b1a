/*
 * Puts storages into the value map as their dispatch pointers and wraps such a pointer in a
 * storage object again on the way out.
 */
#include "frame/app/documents/map_values_ext.h"

#include "store/kelo_store.h"

namespace kelo::app {

using kelo::store::CKeloStore;
using kelo::corelib::CKeloStorage;

void CMapValuesExt::SetStorage(int key, const CKeloStorage& storage) { SetDispatch(key, storage.GetDispatch()); }

void CMapValuesExt::SetStore(int key, const CKeloStore* store) {
  if (store) SetStorage(key, store->GetStorage());
}

bool CMapValuesExt::GetStorage(int key, CKeloStorage& storage) const {
  CComVariant value;
  // On a missing key or another type the caller's storage keeps what it held.
  if (!GetValue(key, &value) || value.vt != VT_DISPATCH) return false;
  storage = CKeloStorage(value.pdispVal);
  return true;
}

}  // namespace kelo::app
