#include "store/kelo_store_clearing.h"

#include "record_format/section_table.h"
#include "store/kelo_store_manager.h"

namespace kelo::store {

using kelo::store::FindModuleStringId;
using kelo::record_format::Section;
using kelo::store::TextId;
using kelo::storage::sofNone;
using kelo::storage::spcCombo;
using kelo::storage::spcStatic;
using kelo::storage::spdDevice;
using kelo::storage::spdInvisible;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spdTitle;
using kelo::storage::spdUser;
using kelo::storage::sptDateTime;
using kelo::storage::sptEnum;
using kelo::storage::sptText;
using kelo::storage::spuRequired;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

constexpr ULONG kCaptionDisplay = spdTitle | spdRecord | spdPrint | spdUser;
constexpr ULONG kResultDisplay = spdDevice | spdRecord | spdPrint;

ULONG ReleaseDisplay(ULONG type) {
  const ULONG display = spdInvisible | spdRecord | spdPrint;
  return type == CKeloStoreClearing::TYPE_RECORD ? display : display | spdDevice;
}

LPCSTR Text(ULONG id, LONG kind) {
  return TextId(FindModuleStringId(CKeloStoreClearing::GetClassId(), static_cast<LONG>(id), kind));
}

}  // namespace

CKeloStoreClearing::CKeloStoreClearing(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreClearing::GetClassId() { return kelo::record_format::SectionClass(Section::Clearing); }
LPCSTR CKeloStoreClearing::GetStorageName() { return kelo::record_format::SectionName(Section::Clearing); }

bool CKeloStoreClearing::SetDefaults(ULONG type) {
  if (!HasNode()) return false;
  CKeloProperty caption = storage_.CreateProperty(CAPTION, sofNone);
  caption.SetName(Text(CAPTION, STORE_TEXT_CAPTION));
  caption.SetDisplay(kCaptionDisplay);
  if (type < TYPE_RECORD || type > TYPE_SERVICE_NOTE) return true;

  // A release that is already recorded keeps its values and stays visible:
  // defaults complete a section, they never undo a release.
  const ULONG display = ReleaseDisplay(type);
  CKeloProperty by = storage_.CreateProperty(RELEASED_BY, sofNone);
  const bool releasedBy = !by.IsEmpty();
  by.SetValueString("", false, false);
  by.SetName(Text(RELEASED_BY, STORE_TEXT_CAPTION));
  by.SetDisplay(releasedBy ? display & ~ULONG{spdInvisible} : display);
  by.SetControl(spcStatic);
  by.SetType(sptText);

  CKeloProperty at = storage_.CreateProperty(RELEASED_AT, sofNone);
  at.SetName(Text(RELEASED_AT, STORE_TEXT_CAPTION));
  at.SetFormat(Text(RELEASED_AT, STORE_TEXT_FORMAT));
  at.SetDisplay(IsReleased() ? display & ~ULONG{spdInvisible} : display);
  at.SetControl(spcStatic);
  at.SetType(sptDateTime);

  if (type == TYPE_RECORD) return true;
  const ULONG id = type == TYPE_ROUTINE_TEST ? ROUTINE_TEST_RESULT : SERVICE_NOTE_RESULT;
  CKeloProperty result = storage_.CreateProperty(id, sofNone);
  result.SetName(Text(id, STORE_TEXT_CAPTION));
  result.SetValueULong(0, false, false);
  result.SetDefaultULong(0);
  result.SetFormat(Text(id, STORE_TEXT_FORMAT));
  result.SetDisplay(kResultDisplay);
  result.SetControl(spcCombo);
  result.SetType(sptEnum);
  result.SetUi(spuRequired);
  return true;
}

void CKeloStoreClearing::Show(CKeloProperty& property) {
  if (property.GetName().IsEmpty()) return;
  property.SetDisplay(property.GetDisplay() & ~ULONG{spdInvisible});
}

bool CKeloStoreClearing::SetReleasedBy(LPCSTR text, bool notify) {
  if (text == nullptr) return false;
  CKeloProperty property = GetProperty(RELEASED_BY);
  if (!property.IsValid() || !property.SetValueString(text, notify, true)) return false;
  Show(property);
  return true;
}

bool CKeloStoreClearing::SetReleasedAt(const COleDateTime& date, bool notify) {
  if (date.GetStatus() != COleDateTime::valid) return false;
  CKeloProperty property = GetProperty(RELEASED_AT);
  if (!property.IsValid() || !property.SetValueDate(date, notify, true)) return false;
  Show(property);
  return true;
}

bool CKeloStoreClearing::IsReleased() const {
  CKeloProperty property = GetProperty(RELEASED_AT);
  if (!property.HasValue()) return false;
  const CComVariant value = property.GetValue();
  return value.vt != VT_EMPTY && value.vt != VT_NULL;
}

bool CKeloStoreClearing::SetResultName(LPCSTR textOrId) {
  if (textOrId == nullptr) return false;
  CKeloProperty property = GetProperty(SERVICE_NOTE_RESULT);
  return property.IsValid() && property.SetName(textOrId);
}

}  // namespace kelo::store
