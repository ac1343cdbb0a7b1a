#include "store/kelo_store_service_notes.h"

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/corelib/date_time/ole_date_time_ext.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_service_note_conditions.h"
#include "store/store_property_helpers.h"

namespace kelo::store {

using kelo::corelib::COleDateTimeExt;
using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::sofNone;
using kelo::storage::spcCombo;
using kelo::storage::spcEdit;
using kelo::storage::spcStatic;
using kelo::storage::spdDevice;
using kelo::storage::spdInvisible;
using kelo::storage::spdRecord;
using kelo::storage::spdTitle;
using kelo::storage::spfNone;
using kelo::storage::spfReadOnly;
using kelo::storage::spfVolatile;
using kelo::storage::sptEnum;
using kelo::storage::sptMultiline;
using kelo::storage::sptText;
using kelo::storage::spuClearing;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::store::PropertyDefinition;
using Note = CKeloStoreServiceNote;

namespace {

constexpr char kListClass[] = "{8FCDC1B5-C851-42F5-90AD-F33591F09CDE}";
constexpr char kListName[] = "4000.Service.Notes";
constexpr char kNoteClass[] = "{DB1D56DD-77EE-4A5D-907E-427D2E165B29}";
constexpr char kNoteName[] = "ServiceNote";

constexpr PropertyDefinition kNoteProperties[] = {
    {Note::CAPTION, true, false, spdTitle | spdDevice | spdRecord, 0, 0, 0, 0, 0},
    {Note::NAME, true, false, 0, 0, spcStatic, sptText, spuClearing, 0},
    {Note::TYPE, true, true, 0, 0, spcStatic, sptEnum, 0, 0},
    {Note::DESCRIPTION, true, false, 0, 0, spcEdit, sptMultiline, spuClearing, 0},
    {Note::RESULT_REQUEST, true, false, 0, 0, spcCombo, sptText, 0, 0},
    {Note::COMMENT, true, false, 0, 0, spcEdit, sptMultiline, spuClearing, 0},
    {Note::STATE, false, false, spdInvisible, spfVolatile, 0, 0, 0, 0},
    {Note::POSTPONED_UNTIL, false, false, spdInvisible, 0, 0, 0, 0, 0},
};

// Display and flags of properties 4 to 8 in the presentation modes
// definition (0), overview (1) and execution (2).
struct ModeRow {
  ULONG id;
  ULONG display[3];
  ULONG flags[3];
};
constexpr ModeRow kModes[] = {
    {Note::NAME, {0x0C, 0x0C, 0x1C}, {spfReadOnly, spfReadOnly, spfReadOnly}},
    {Note::TYPE, {0x0C, 0x0E, 0x0E}, {spfReadOnly, spfReadOnly, spfReadOnly}},
    {Note::DESCRIPTION, {0x0C, 0x0C, 0x1C}, {spfReadOnly, spfReadOnly, spfReadOnly}},
    {Note::RESULT_REQUEST, {0x0C, 0x0E, 0x0E}, {spfReadOnly, spfReadOnly, spfReadOnly}},
    {Note::COMMENT, {0x0E, 0x0E, 0x1C}, {spfReadOnly, spfReadOnly, spfNone}},
};

}  // namespace

// --- the list ---------------------------------------------------------------

CKeloStoreServiceNotes::CKeloStoreServiceNotes(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreServiceNotes::GetClassId() { return kListClass; }
LPCSTR CKeloStoreServiceNotes::GetStorageName() { return kListName; }

bool CKeloStoreServiceNotes::SetDefaults() {
  if (!HasNode()) return false;
  const PropertyDefinition caption{3, true, false, spdTitle | spdDevice, 0, 0, 0, 0, 0};
  return kelo::store::DefineProperty(storage_, kListClass, caption).IsValid();
}

CManagedObjectPtr<CKeloStoreServiceNote> CKeloStoreServiceNotes::Wrap(const CKeloStorage& child) const {
  if (!child.IsValid()) return nullptr;
  return MakeManaged<Note>(child);
}

CManagedObjectPtr<CKeloStoreServiceNote> CKeloStoreServiceNotes::AddServiceNote(bool notify) {
  CKeloStorage child = kelo::store::CreateUniqueChildOfClass(storage_, kNoteClass);
  if (!child.IsValid()) return nullptr;
  if (notify) NotifyClients(STORE_CHANGE_TYPE_INSERT, child);
  CManagedObjectPtr<Note> note = Wrap(child);
  note->SetDefaults();
  return note;
}

CManagedObjectPtr<CKeloStoreServiceNote> CKeloStoreServiceNotes::AddCopy(const CKeloStoreServiceNote* source,
                                                                         bool notify) {
  if (source == nullptr || !source->HasNode()) return nullptr;
  CKeloStorage child = kelo::store::CreateUniqueChildOfClass(storage_, kNoteClass);
  if (!child.IsValid()) return nullptr;
  if (FAILED(child.GetInterface()->CopyExt(source->GetStorage().GetDispatch(), 0))) {
    storage_.RemoveStorage(child);
    return nullptr;
  }
  if (notify) NotifyClients(STORE_CHANGE_TYPE_INSERT, child);
  return Wrap(child);
}

CManagedObjectPtr<CKeloStoreServiceNote> CKeloStoreServiceNotes::GetFirst() {
  if (!HasNode()) return nullptr;
  notes_ = CKeloStorageEnumerator(storage_.GetStorageEnumerator());
  return Wrap(notes_.GetFirst());
}

CManagedObjectPtr<CKeloStoreServiceNote> CKeloStoreServiceNotes::GetNext() {
  if (!HasNode() || !notes_.IsValid()) return nullptr;
  return Wrap(notes_.GetNext());
}

CManagedObjectPtr<CKeloStoreServiceNote> CKeloStoreServiceNotes::GetByName(LPCSTR name) const {
  if (name == nullptr || *name == '\0' || !HasNode()) return nullptr;
  return Wrap(storage_.GetStorage(name, sofNone));
}

bool CKeloStoreServiceNotes::HasNotes() const { return GetCount() > 0; }

LONG CKeloStoreServiceNotes::GetCount() const { return kelo::store::CountChildStorages(storage_); }

bool CKeloStoreServiceNotes::RemoveNote(const CKeloStoreServiceNote* note, CKeloStore* owner, bool notify) {
  if (note == nullptr || !RemoveChild(note, notify)) return false;
  if (owner != nullptr && !HasNotes()) owner->RemoveChild(this, notify);
  return true;
}

bool CKeloStoreServiceNotes::HasDueNote(bool excludePostponed) {
  for (auto note = GetFirst(); note; note = GetNext()) {
    if (note->TestState(excludePostponed)) return true;
  }
  return false;
}

bool CKeloStoreServiceNotes::Apply(CKeloStoreDevice* device, ULONG flags) {
  bool any = false;
  for (auto note = GetFirst(); note; note = GetNext()) {
    if (note->Update(device, flags)) any = true;
  }
  return any;
}

void CKeloStoreServiceNotes::ApplyMode(ULONG mode) {
  for (auto note = GetFirst(); note; note = GetNext()) note->ApplyMode(mode);
}

// --- one note ---------------------------------------------------------------

LPCSTR CKeloStoreServiceNote::GetClassId() { return kNoteClass; }
LPCSTR CKeloStoreServiceNote::GetStorageName() { return kNoteName; }

bool CKeloStoreServiceNote::SetDefaults() {
  if (!HasNode()) return false;
  for (const PropertyDefinition& definition : kNoteProperties) {
    CKeloProperty property = kelo::store::DefineProperty(storage_, kNoteClass, definition);
    if (definition.id == TYPE && property.IsValid()) property.SetValueULong(TYPE_VALIDATION, false, true);
  }
  ApplyMode(MODE_DEFINITION);
  return true;
}

bool CKeloStoreServiceNote::GetResultChoices(CStringArray& choices) const {
  CKeloProperty property = GetProperty(RESULT_REQUEST);
  if (!property.IsValid()) return false;
  return CComSafeArrayExt::VariantToStringArray(property.GetChoices(), choices);
}

bool CKeloStoreServiceNote::SetResultChoices(const CStringArray& choices) {
  if (choices.IsEmpty()) return false;
  CKeloProperty property = GetProperty(RESULT_REQUEST);
  if (!property.IsValid()) return false;
  CComVariant array;
  if (!CComSafeArrayExt::FromStringArray(choices, &array)) return false;
  return property.SetChoices(array);
}

bool CKeloStoreServiceNote::AddResultChoice(LPCSTR text) {
  if (text == nullptr) return false;
  CStringArray choices;
  GetResultChoices(choices);
  choices.Add(CString(text));
  return SetResultChoices(choices);
}

COleDateTime CKeloStoreServiceNote::GetPostponedUntil() const {
  COleDateTimeExt date(GetPropertyDate(POSTPONED_UNTIL));
  if (date.IsValid()) return date;
  COleDateTime none;
  none.SetStatus(COleDateTime::null);
  return none;
}

bool CKeloStoreServiceNote::SetPostponedUntil(const COleDateTime& date, bool notify) {
  return SetPropertyDate(POSTPONED_UNTIL, date, notify);
}

bool CKeloStoreServiceNote::SetOptions(ULONG value, bool notify) {
  return kelo::store::WriteValue(storage_, OPTIONS, CComVariant(static_cast<unsigned int>(value), VT_UI4), notify);
}

bool CKeloStoreServiceNote::TestState(bool excludePostponed) const {
  const ULONG state = GetState();
  return state == STATE_DUE || (state == STATE_POSTPONED && !excludePostponed);
}

void CKeloStoreServiceNote::SetDisplayAndFlags(ULONG id, ULONG display, ULONG flags) {
  kelo::store::SetDisplayAndFlags(storage_, id, display, flags);
}

void CKeloStoreServiceNote::ApplyMode(ULONG mode) {
  if (!HasNode()) return;
  if (mode <= MODE_EXECUTION) {
    for (const ModeRow& row : kModes) SetDisplayAndFlags(row.id, row.display[mode], row.flags[mode]);
  }
  if (auto conditions = GetConditions(false, false)) conditions->ApplyMode(mode);
}

CManagedObjectPtr<CKeloStoreServiceNoteConditions> CKeloStoreServiceNote::GetConditions(bool create, bool notify) {
  return OpenChildStore<CKeloStoreServiceNoteConditions>(create, notify);
}

bool CKeloStoreServiceNote::Update(CKeloStoreDevice* device, ULONG flags) {
  if (!HasNode()) return false;
  bool result = true;
  if (flags & UPDATE_POSTPONE_INDEFINITELY) {
    SetPostponedUntil(COleDateTime(9999, 1, 1, 0, 0, 0), false);
    flags |= UPDATE_EVALUATE;
  } else if (flags & UPDATE_POSTPONE_TOMORROW) {
    COleDateTimeExt tomorrow(COleDateTime::GetCurrentTime());
    tomorrow.SetTime(0, 0, 0);
    tomorrow.AddDays(1);
    SetPostponedUntil(tomorrow, false);
    flags |= UPDATE_EVALUATE;
  }
  CManagedObjectPtr<CKeloStoreServiceNoteConditions> conditions = GetConditions(false, false);
  if ((flags & UPDATE_CARRIED_OUT) && conditions) {
    result = conditions->Reset(device, CKeloStoreServiceNoteCondition::RESET_START);
    if (result) {
      // The value 0.0 with a valid status reads back as no date.
      SetPostponedUntil(COleDateTime(0.0), false);
      SetState(STATE_RESET, false);
      flags |= UPDATE_EVALUATE;
    }
  }
  if ((flags & UPDATE_EVALUATE) && conditions) {
    const bool due = conditions->IsDue(device);
    result = due;
    if (due) {
      const COleDateTimeExt until(GetPostponedUntil());
      const bool postponed = until.IsValid() && until > COleDateTime::GetCurrentTime();
      SetState(postponed ? STATE_POSTPONED : STATE_DUE, false);
    } else {
      SetState(STATE_NOT_DUE, false);
    }
  }
  if ((flags & UPDATE_REFRESH) && conditions) {
    result = conditions->Reset(device, CKeloStoreServiceNoteCondition::RESET_CURRENT);
  }
  return result;
}

}  // namespace kelo::store
