#include "store/store_property_helpers.h"

#include "store/kelo_store_manager.h"

namespace kelo::store {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

CKeloProperty DefineProperty(const CKeloStorage& storage, LPCSTR classId, const PropertyDefinition& definition,
                             ULONG openFlags) {
  if (!storage.IsValid()) return CKeloProperty();
  CKeloProperty property = storage.CreateProperty(definition.id, openFlags & ~static_cast<ULONG>(sofNoCreate));
  if (!property.IsValid()) return property;
  const LONG id = static_cast<LONG>(definition.id);
  if (definition.named) property.SetName(TextId(FindModuleStringId(classId, id, STORE_TEXT_CAPTION)));
  if (definition.formatted) property.SetFormat(TextId(FindModuleStringId(classId, id, STORE_TEXT_FORMAT)));
  if (definition.display != 0) property.SetDisplay(definition.display);
  if (definition.flags != 0) property.SetFlags(definition.flags);
  if (definition.control != 0) property.SetControl(definition.control);
  if (definition.type != 0) property.SetType(definition.type);
  if (definition.ui != 0) property.SetUi(definition.ui);
  if (definition.edit != 0) property.SetEdit(definition.edit);
  return property;
}

bool WriteValue(const CKeloStorage& storage, ULONG id, const VARIANT& value, bool notify, ULONG openFlags) {
  if (!storage.IsValid()) return false;
  CKeloProperty property = storage.CreateProperty(id, openFlags & ~static_cast<ULONG>(sofNoCreate));
  return property.IsValid() && property.SetValue(value, notify, true);
}

void SetDisplayAndFlags(const CKeloStorage& storage, ULONG id, ULONG display, ULONG flags) {
  if (!storage.IsValid()) return;
  CKeloProperty property = storage.GetProperty(id, sofNoCreate);
  if (!property.IsValid()) return;
  property.SetDisplay(display);
  property.SetFlags(flags);
}

CComVariant CopyValue(const CKeloStorage& storage, ULONG id, ULONG openFlags) {
  CComVariant copy;
  if (!storage.IsValid()) return copy;
  CKeloProperty property = storage.GetProperty(id, openFlags | sofNoCreate);
  if (!property.IsValid()) return copy;
  CComVariant value = property.GetValue();
  const HRESULT hr = copy.Copy(&value);
  if (FAILED(hr)) {
    copy.Clear();
    copy.vt = VT_ERROR;
    copy.scode = hr;
  }
  return copy;
}

}  // namespace kelo::store

namespace kelo::store {

using kelo::storage::sofNone;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;

LONG CountChildStorages(const CKeloStorage& storage) {
  if (!storage.IsValid()) return 0;
  LONG count = 0;
  CKeloStorageEnumerator children(storage.GetStorageEnumerator());
  for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext()) ++count;
  return count;
}

CKeloStorage CreateUniqueChildOfClass(const CKeloStorage& storage, LPCSTR classId) {
  if (!storage.IsValid()) return CKeloStorage();
  CKeloStorage child = storage.CreateUniqueStorage(sofNone);
  if (!child.IsValid()) return child;
  if (!child.SetClass(classId)) {
    storage.RemoveStorage(child);
    return CKeloStorage();
  }
  return child;
}

}  // namespace kelo::store
