#include "store/kelo_store_property_factory.h"

#include "store/kelo_store_manager.h"

namespace kelo::store {

using kelo::store::FindModuleStringId;
using kelo::store::TextId;
using kelo::storage::sofNone;
using kelo::storage::spcBox;
using kelo::storage::spdTitle;
using kelo::storage::sptBoolean;
using kelo::corelib::CKeloProperty;

bool CKeloStorePropertyFactory::AddCaption(ULONG display, UINT nameId, ULONG id) {
  if (!HasNode()) return false;
  CKeloProperty property = storage_.CreateProperty(id, sofNone);
  if (!property.IsValid()) return false;
  if (nameId == 0) nameId = FindModuleStringId(storage_.GetClass(), static_cast<LONG>(id), STORE_TEXT_CAPTION);
  if (nameId == 0) return false;
  property.SetName(TextId(nameId));
  property.SetDisplay(display | spdTitle);
  return true;
}

bool CKeloStorePropertyFactory::AddBoolean(ULONG id, bool value, ULONG display, UINT nameId, UINT formatId) {
  if (!HasNode()) return false;
  CKeloProperty property = storage_.CreateProperty(id, sofNone);
  if (!property.IsValid()) return false;
  const CString classText = storage_.GetClass();
  if (nameId == 0) nameId = FindModuleStringId(classText, static_cast<LONG>(id), STORE_TEXT_CAPTION);
  if (formatId == 0) formatId = FindModuleStringId(classText, static_cast<LONG>(id), STORE_TEXT_FORMAT);
  if (nameId == 0 || formatId == 0) return false;
  property.SetName(TextId(nameId));
  // Options are kept as unsigned numbers so that every reader sees 0 or 1.
  property.SetValueULong(value ? 1 : 0, false, true);
  property.SetDisplay(display);
  property.SetControl(spcBox);
  property.SetType(sptBoolean);
  property.SetFormat(TextId(formatId));
  return true;
}

}  // namespace kelo::store
