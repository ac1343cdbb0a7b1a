#include "store/store_attributes.h"

#include "store/kelo_store_manager.h"

namespace kelo::store {

using kelo::storage::STORE_CHANGE_TYPE_UPDATE;
using kelo::storage::sofNone;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

CKeloProperty NamedProperty(const CKeloStorage& storage, LPCSTR key, ULONG id) {
  if (!storage.IsValid()) return CKeloProperty();
  CKeloProperty property = storage.CreateProperty(id, sofNone);
  if (!property.IsValid()) return property;
  property.SetName(TextId(FindModuleStringId(key, static_cast<LONG>(id), STORE_TEXT_CAPTION)));
  return property;
}

void SetLook(const CKeloProperty& property, ULONG display, ULONG control, ULONG type, ULONG ui) {
  if (!property.IsValid()) return;
  property.SetDisplay(display);
  property.SetControl(control);
  property.SetType(type);
  if (ui != 0) property.SetUi(ui);
}

void SetManagerMaskAndFormat(const CKeloProperty& property, LPCSTR key, ULONG id) {
  if (!property.IsValid()) return;
  property.SetMask(TextId(FindModuleStringId(key, static_cast<LONG>(id), STORE_TEXT_MASK)));
  property.SetFormat(TextId(FindModuleStringId(key, static_cast<LONG>(id), STORE_TEXT_FORMAT)));
}

void AddFlags(const CKeloProperty& property, ULONG flags, bool notify) {
  if (!property.IsValid()) return;
  if (property.SetFlags(property.GetFlags() | flags) && notify) property.NotifyClients(STORE_CHANGE_TYPE_UPDATE);
}

bool ManagerDescribes(LPCSTR key, ULONG id) {
  CKeloStoreManager* manager = GetModuleStoreManager();
  return manager != nullptr && manager->HasEntry(key, static_cast<LONG>(id));
}

CString ManagerResourceText(LPCSTR key, ULONG id, LONG kind) {
  const UINT stringId = FindModuleStringId(key, static_cast<LONG>(id), kind);
  CString text;
  if (stringId != 0) text.LoadString(stringId);
  return text;
}

}  // namespace kelo::store
