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

// The record's device module names the release fields when it makes the
// record; a release is written by another module (the security engine),
// whose store manager may know no text of them. A text it lacks keeps the
// one the section holds: else "released by" would lose its name and, a
// field without a name staying hidden, no view or print would show who
// released the record.
void SetNameOf(CKeloProperty& property, ULONG id) {
  const UINT text = FindModuleStringId(CKeloStoreClearing::GetClassId(), static_cast<LONG>(id), STORE_TEXT_CAPTION);
  if (text != 0 || property.GetName().IsEmpty()) property.SetName(TextId(text));
}
void SetFormatOf(CKeloProperty& property, ULONG id) {
  const UINT text = FindModuleStringId(CKeloStoreClearing::GetClassId(), static_cast<LONG>(id), STORE_TEXT_FORMAT);
  if (text != 0 || property.GetFormat().IsEmpty()) property.SetFormat(TextId(text));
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
  SetNameOf(caption, CAPTION);
  caption.SetDisplay(kCaptionDisplay);
  if (type < TYPE_RECORD || type > TYPE_SERVICE_NOTE) return true;

  // A release that is already recorded keeps its values and stays visible:
  // defaults complete a section, they never undo a release.
  const ULONG display = ReleaseDisplay(type);
  CKeloProperty by = storage_.CreateProperty(RELEASED_BY, sofNone);
  const bool releasedBy = !by.IsEmpty();
  by.SetValueString("", false, false);
  SetNameOf(by, RELEASED_BY);
  by.SetDisplay(releasedBy ? display & ~ULONG{spdInvisible} : display);
  by.SetControl(spcStatic);
  by.SetType(sptText);

  CKeloProperty at = storage_.CreateProperty(RELEASED_AT, sofNone);
  SetNameOf(at, RELEASED_AT);
  SetFormatOf(at, RELEASED_AT);
  at.SetDisplay(IsReleased() ? display & ~ULONG{spdInvisible} : display);
  at.SetControl(spcStatic);
  at.SetType(sptDateTime);

  if (type == TYPE_RECORD) return true;
  const ULONG id = type == TYPE_ROUTINE_TEST ? ROUTINE_TEST_RESULT : SERVICE_NOTE_RESULT;
  CKeloProperty result = storage_.CreateProperty(id, sofNone);
  SetNameOf(result, id);
  result.SetValueULong(0, false, false);
  result.SetDefaultULong(0);
  SetFormatOf(result, id);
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
