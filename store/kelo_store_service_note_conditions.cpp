/*
 * Decides whether a service note is due, from conditions kept as child nodes of one list. A
 * condition's interval kind chooses what its start value is measured against: a device counter,
 * the clock or the device's cycle count. AddIntervalCondition and AddCounterCondition write
 * defaults, kind, formats and interval in that order, because the formats depend on types that the
 * kind sets. Reset writes the present reading into the start value, the current value or both. The
 * list's IsDue, Reset and ApplyMode use the same enumerator as GetFirst and GetNext, so they break
 * a walk in progress.
 */
#include "store/kelo_store_service_note_conditions.h"

#include "platform/corelib/variants/com_variant_ext.h"
#include "platform/corelib/date_time/ole_date_time_ext.h"
#include "store/kelo_store_counters.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/store_property_helpers.h"

namespace kelo::store {

using kelo::corelib::COleDateTimeExt;
using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::sofNone;
using kelo::storage::spcEdit;
using kelo::storage::spcStatic;
using kelo::storage::spdDevice;
using kelo::storage::spdTitle;
using kelo::storage::speDevice;
using kelo::storage::spfNone;
using kelo::storage::spfReadOnly;
using kelo::storage::spfVolatile;
using kelo::storage::sptDateTime;
using kelo::storage::sptDuration;
using kelo::storage::sptEnum;
using kelo::storage::sptNone;
using kelo::storage::sptNumber;
using kelo::storage::sptText;
using kelo::corelib::CComVariantExt;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::store::PropertyDefinition;
using Condition = CKeloStoreServiceNoteCondition;

namespace {

constexpr char kListClass[] = "{A7041540-E553-441E-BEC6-916FF0B292C7}";
constexpr char kListName[] = "Service.Notes.Conditions";
constexpr char kConditionClass[] = "{C115C572-CBEB-477F-BBAE-F306B8AC6E33}";
constexpr char kConditionName[] = "ServiceNoteCondition";

constexpr ULONG kReadOnlyVolatile = spfReadOnly | spfVolatile;

// The three value rows carry no type, because it depends on the interval kind and is set by
// SetInterval.
constexpr PropertyDefinition kConditionProperties[] = {
    {Condition::CAPTION, true, false, spdTitle | spdDevice, 0, 0, 0, 0, 0},
    {Condition::INTERVAL, true, true, 0, 0, spcStatic, sptEnum, 0, 0},
    {Condition::VALUE, true, false, 0, 0, spcEdit, 0, 0, speDevice},
    {Condition::START_VALUE, true, false, 0, 0, spcEdit, 0, 0, speDevice},
    {Condition::CURRENT_VALUE, true, false, 0, 0, spcEdit, 0, 0, speDevice},
    {Condition::NAME, true, false, 0, 0, spcEdit, sptText, 0, 0},
};

// Display and flags of each shown property in the presentation modes
// definition (0), overview (1) and execution (2).
struct ModeRow {
  ULONG id;
  // Indexed by the mode itself, so a new mode needs another entry in both arrays and a higher
  // limit in ApplyMode.
  ULONG display[3];
  ULONG flags[3];
};
// Mode 1 gives START_VALUE the display 0x0C, modes 0 and 2 give it 0x0E. INTERVAL is the one row
// without the read-only flag, and CAPTION has no row, so ApplyMode leaves it alone.
constexpr ModeRow kModes[] = {
    {Condition::INTERVAL, {0x0C, 0x0C, 0x0E}, {spfNone, spfNone, spfNone}},
    {Condition::VALUE, {0x0C, 0x0C, 0x0E}, {spfReadOnly, spfReadOnly, spfReadOnly}},
    {Condition::START_VALUE, {0x0E, 0x0C, 0x0E}, {spfReadOnly, spfReadOnly, spfReadOnly}},
    {Condition::CURRENT_VALUE, {0x0E, 0x0C, 0x0E}, {kReadOnlyVolatile, kReadOnlyVolatile, kReadOnlyVolatile}},
    {Condition::NAME, {0x0E, 0x0C, 0x0E}, {spfReadOnly, spfReadOnly, spfReadOnly}},
};

constexpr ULONG kValueIds[] = {Condition::VALUE, Condition::START_VALUE, Condition::CURRENT_VALUE};

bool IsTimeCounterKind(ULONG kind) {
  return kind == CKeloStoreCounter::OPERATING_TIME || kind == CKeloStoreCounter::REMAINING_TIME;
}

}  // namespace

// --- the list ---------------------------------------------------------------

CKeloStoreServiceNoteConditions::CKeloStoreServiceNoteConditions(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreServiceNoteConditions::GetClassId() { return kListClass; }
LPCSTR CKeloStoreServiceNoteConditions::GetStorageName() { return kListName; }

bool CKeloStoreServiceNoteConditions::SetDefaults() {
  if (!HasNode()) return false;
  const PropertyDefinition caption{3, true, false, spdTitle | spdDevice, 0, 0, 0, 0, 0};
  return kelo::store::DefineProperty(storage_, kListClass, caption).IsValid();
}

CManagedObjectPtr<CKeloStoreServiceNoteCondition> CKeloStoreServiceNoteConditions::Wrap(
    const CKeloStorage& child) const {
  if (!child.IsValid()) return nullptr;
  return MakeManaged<Condition>(child);
}

CManagedObjectPtr<CKeloStoreServiceNoteCondition> CKeloStoreServiceNoteConditions::AddCondition(bool notify) {
  CKeloStorage child = kelo::store::CreateUniqueChildOfClass(storage_, kConditionClass);
  if (!child.IsValid()) return nullptr;
  // The one notification for a new condition: the kind and value written after it pass notify as
  // false.
  if (notify) NotifyClients(STORE_CHANGE_TYPE_INSERT, child);
  CManagedObjectPtr<Condition> condition = Wrap(child);
  condition->SetDefaults();
  return condition;
}

CManagedObjectPtr<CKeloStoreServiceNoteCondition> CKeloStoreServiceNoteConditions::AddIntervalCondition(
    ULONG kind, const VARIANT& value, USHORT valueFormat, USHORT valueMask, USHORT startFormat, USHORT startMask,
    USHORT currentFormat, USHORT currentMask, bool notify) {
  CManagedObjectPtr<Condition> condition = AddCondition(notify);
  if (!condition) return nullptr;
  // No counter is passed, so the kind INTERVAL_COUNTER gives a condition with an empty counter
  // name, which is not due until a counter name is set.
  condition->SetInterval(kind, nullptr);
  // Must follow SetInterval: SetFormatAndMask looks at each property's type and clears format and
  // mask where there is none.
  condition->SetFormatsAndMasks(valueFormat, valueMask, startFormat, startMask, currentFormat, currentMask);
  // The start value is still unset here; Reset or SetStartValue supplies it.
  condition->SetValue(value, false);
  return condition;
}

CManagedObjectPtr<CKeloStoreServiceNoteCondition> CKeloStoreServiceNoteConditions::AddCounterCondition(
    ULONG kind, const VARIANT& value, CKeloStoreCounter* counter, bool notify) {
  // Refused before a node is made, so a missing counter leaves nothing behind in the list.
  if (counter == nullptr) return nullptr;
  CManagedObjectPtr<Condition> condition = AddCondition(notify);
  if (!condition) return nullptr;
  condition->SetInterval(kind, counter);
  condition->CopyFormatsFrom(counter);
  condition->SetValue(value, false);
  return condition;
}

CManagedObjectPtr<CKeloStoreServiceNoteCondition> CKeloStoreServiceNoteConditions::AddCopy(
    const CKeloStoreServiceNoteCondition* source, bool notify) {
  if (source == nullptr || !source->HasNode()) return nullptr;
  CKeloStorage child = kelo::store::CreateUniqueChildOfClass(storage_, kConditionClass);
  if (!child.IsValid()) return nullptr;
  if (FAILED(child.GetInterface()->CopyExt(source->GetStorage().GetDispatch(), 0))) {
    // The child exists before the copy, so a failed copy must take it out again or the list would
    // hold an unfilled condition.
    storage_.RemoveStorage(child);
    return nullptr;
  }
  if (notify) NotifyClients(STORE_CHANGE_TYPE_INSERT, child);
  return Wrap(child);
}

bool CKeloStoreServiceNoteConditions::RemoveCondition(const CKeloStoreServiceNoteCondition* condition, bool notify) {
  return condition != nullptr && RemoveChild(condition, notify);
}

CManagedObjectPtr<CKeloStoreServiceNoteCondition> CKeloStoreServiceNoteConditions::GetFirst() {
  if (!HasNode()) return nullptr;
  conditions_ = CKeloStorageEnumerator(storage_.GetStorageEnumerator());
  return Wrap(conditions_.GetFirst());
}

CManagedObjectPtr<CKeloStoreServiceNoteCondition> CKeloStoreServiceNoteConditions::GetNext() {
  if (!HasNode() || !conditions_.IsValid()) return nullptr;
  return Wrap(conditions_.GetNext());
}

CManagedObjectPtr<CKeloStoreServiceNoteCondition> CKeloStoreServiceNoteConditions::GetByName(LPCSTR name) const {
  if (name == nullptr || *name == '\0' || !HasNode()) return nullptr;
  // Looks for the name of the child node, not for the text in its NAME property.
  return Wrap(storage_.GetStorage(name, sofNone));
}

bool CKeloStoreServiceNoteConditions::HasConditions() const { return GetCount() > 0; }

LONG CKeloStoreServiceNoteConditions::GetCount() const { return kelo::store::CountChildStorages(storage_); }

bool CKeloStoreServiceNoteConditions::IsDue(CKeloStoreDevice* device) {
  for (auto condition = GetFirst(); condition; condition = GetNext()) {
    // One due condition is enough, and the walk stops there; an empty list is not due.
    if (condition->IsDue(device)) return true;
  }
  return false;
}

bool CKeloStoreServiceNoteConditions::Reset(CKeloStoreDevice* device, ULONG which) {
  bool any = false;
  for (auto condition = GetFirst(); condition; condition = GetNext()) {
    // Goes on after a success, so that each condition is reset; the result tells only that at
    // least one reported success.
    if (condition->Reset(device, which)) any = true;
  }
  return any;
}

void CKeloStoreServiceNoteConditions::ApplyMode(ULONG mode) {
  for (auto condition = GetFirst(); condition; condition = GetNext()) condition->ApplyMode(mode);
}

// --- one condition ----------------------------------------------------------

LPCSTR CKeloStoreServiceNoteCondition::GetClassId() { return kConditionClass; }
LPCSTR CKeloStoreServiceNoteCondition::GetStorageName() { return kConditionName; }

bool CKeloStoreServiceNoteCondition::SetDefaults() {
  if (!HasNode()) return false;
  for (const PropertyDefinition& definition : kConditionProperties) {
    CKeloProperty property = kelo::store::DefineProperty(storage_, kConditionClass, definition);
    // The kind starts as the counter; on an existing condition this call puts it back to that.
    if (definition.id == INTERVAL && property.IsValid()) property.SetValueULong(INTERVAL_COUNTER, false, true);
  }
  return true;
}

CString CKeloStoreServiceNoteCondition::GetIntervalText(CString* out) const {
  CString text = CKeloStore::GetPropertyText(INTERVAL);
  if (out != nullptr) *out = text;
  return text;
}

CComVariant CKeloStoreServiceNoteCondition::GetValue() const { return kelo::store::CopyValue(storage_, VALUE); }
CComVariant CKeloStoreServiceNoteCondition::GetStartValue() const {
  return kelo::store::CopyValue(storage_, START_VALUE);
}
CComVariant CKeloStoreServiceNoteCondition::GetCurrentValue() const {
  return kelo::store::CopyValue(storage_, CURRENT_VALUE);
}

bool CKeloStoreServiceNoteCondition::SetVariant(ULONG id, const VARIANT& value, bool notify) {
  CKeloProperty property = GetProperty(id);
  return property.IsValid() && property.SetValue(value, notify, true);
}

bool CKeloStoreServiceNoteCondition::ParseInto(ULONG id, LPCSTR text, bool notify) {
  if (text == nullptr) return false;
  CKeloProperty property = GetProperty(id);
  return property.IsValid() && property.Parse(text, notify);
}

bool CKeloStoreServiceNoteCondition::SetCounterName(LPCOLESTR name, bool notify) {
  // Null is refused, but empty text is accepted and unbinds the condition, since FindCounter gives
  // up on an empty name.
  if (name == nullptr) return false;
  return kelo::store::WriteValue(storage_, COUNTER_NAME, CComVariant(name), notify);
}

bool CKeloStoreServiceNoteCondition::SetOptions(ULONG value, bool notify) {
  return kelo::store::WriteValue(storage_, OPTIONS, CComVariant(static_cast<unsigned int>(value), VT_UI4), notify);
}

// Stores the kind and fits the types of the three values to it. For 3 months, the interval is a
// plain number and start and current value are points in time; for a cycle none of them has a
// type; for a counter all three are numbers, or durations when the counter measures time.
bool CKeloStoreServiceNoteCondition::SetInterval(ULONG kind, CKeloStoreCounter* counter) {
  if (!SetPropertyNumber(INTERVAL, kind, false)) return false;
  // A kind beyond the known ones is stored but leaves types, counter name and label as they were.
  if (kind > INTERVAL_CYCLE) return true;
  ULONG valueType = sptNumber;
  ULONG startType = sptNumber;
  if (kind == INTERVAL_COUNTER) {
    const bool bound = counter != nullptr && counter->HasNode();
    // The temporary string lives until the call returns, so its pointer stays valid that long.
    // Without a counter, an empty name replaces any earlier one.
    SetCounterName(bound ? CComBSTR(counter->GetName()).m_str : u"", false);
    // The counter's label is copied, so the condition can show it without looking up the counter.
    CString name = bound ? counter->GetValueName() : CString();
    kelo::store::WriteValue(storage_, NAME, CComVariant(name.GetString()), false);
    if (bound && IsTimeCounterKind(counter->GetKind())) valueType = startType = sptDuration;
  } else if (kind == INTERVAL_CYCLE) {
    valueType = startType = sptNone;
  } else {
    startType = sptDateTime;
  }
  SetPropertyType(VALUE, valueType);
  SetPropertyType(START_VALUE, startType);
  SetPropertyType(CURRENT_VALUE, startType);
  return true;
}

bool CKeloStoreServiceNoteCondition::SetPropertyType(ULONG id, ULONG type) {
  CKeloProperty property = GetProperty(id);
  return property.IsValid() && property.SetType(type);
}

bool CKeloStoreServiceNoteCondition::SetFormatAndMask(ULONG id, LPCSTR format, LPCSTR mask) {
  CKeloProperty property = GetProperty(id);
  if (!property.IsValid()) return false;
  // A property without a type loses its format and mask, whatever was passed; this happens to the
  // values of a cycle condition.
  const bool typed = property.GetType() != sptNone;
  property.SetFormat(typed ? format : "");
  property.SetMask(typed ? mask : "");
  return true;
}

bool CKeloStoreServiceNoteCondition::SetFormatAndMaskIds(ULONG id, USHORT formatId, USHORT maskId) {
  return SetFormatAndMask(id, kelo::store::TextId(formatId), kelo::store::TextId(maskId));
}

bool CKeloStoreServiceNoteCondition::SetFormatsAndMasks(USHORT valueFormat, USHORT valueMask, USHORT startFormat,
                                                        USHORT startMask, USHORT currentFormat, USHORT currentMask) {
  SetFormatAndMaskIds(VALUE, valueFormat, valueMask);
  SetFormatAndMaskIds(START_VALUE, startFormat, startMask);
  SetFormatAndMaskIds(CURRENT_VALUE, currentFormat, currentMask);
  return true;
}

bool CKeloStoreServiceNoteCondition::CopyFormatsFrom(const CKeloStoreCounter* counter) {
  if (counter == nullptr) return false;
  const CString format = counter->GetFormatOf(4);
  const CString mask = counter->GetMaskOf(4);
  // Interval, start and current value are all in the counter's unit, so all take the format of its
  // property 4.
  for (ULONG id : kValueIds) SetFormatAndMask(id, format, mask);
  return true;
}

CString CKeloStoreServiceNoteCondition::GetPropertyText(ULONG id) const {
  CKeloProperty property = GetProperty(id);
  if (!property.IsValid() || !property.HasValue()) return CString();
  return property.Build();
}

void CKeloStoreServiceNoteCondition::SetDisplayAndFlags(ULONG id, ULONG display, ULONG flags) {
  kelo::store::SetDisplayAndFlags(storage_, id, display, flags);
}

void CKeloStoreServiceNoteCondition::ApplyMode(ULONG mode) {
  // A higher mode would read past the three entries of each row.
  if (!HasNode() || mode > 2) return;
  for (const ModeRow& row : kModes) SetDisplayAndFlags(row.id, row.display[mode], row.flags[mode]);
}

// --- due test ---------------------------------------------------------------

bool CKeloStoreServiceNoteCondition::IsDue(CKeloStoreDevice* device) const {
  if (!HasNode()) return false;
  const ULONG kind = GetInterval();
  if (kind == INTERVAL_COUNTER) return IsDueCounter(device);
  // The range test relies on the period kinds from hours to years being consecutive numbers in the
  // enumeration.
  if (kind >= INTERVAL_HOURS && kind <= INTERVAL_YEARS) return IsDuePeriod(kind);
  if (kind == INTERVAL_CYCLE) return IsDueCycle(device);
  return false;
}

CManagedObjectPtr<CKeloStoreCounter> CKeloStoreServiceNoteCondition::FindCounter(CKeloStoreDevice* device) const {
  // No device, no name, no counters section and no such counter all give null; for IsDueCounter
  // each of them means not due.
  if (device == nullptr) return nullptr;
  const CString name = GetCounterName();
  if (name.IsEmpty()) return nullptr;
  CManagedObjectPtr<CKeloStoreCounters> counters = device->GetChildStore<CKeloStoreCounters>(false, false);
  if (!counters) return nullptr;
  return counters->GetCounter(name.GetString());
}

bool CKeloStoreServiceNoteCondition::IsDueCounter(CKeloStoreDevice* device) const {
  CManagedObjectPtr<CKeloStoreCounter> counter = FindCounter(device);
  if (!counter) return false;
  const CComVariantExt start(GetStartValue());
  const CComVariantExt interval(GetValue());
  const CComVariantExt current(counter->GetValue());
  switch (counter->GetKind()) {
    case CKeloStoreCounter::OPERATING_TIME: {
      // Times are in days as floating-point numbers: a start of 100.5 and an interval of 10 make
      // the condition due from 110.5 on.
      const COleDateTimeSpan due = COleDateTimeSpan(start.GetDouble()) + COleDateTimeSpan(interval.GetDouble());
      return current.GetDouble() >= static_cast<double>(due);
    }
    case CKeloStoreCounter::COUNT: {
      // A count wraps at 2^32 like the device's own register does.
      const ULONG due = start.GetULong() + interval.GetULong();
      // A start of 1200 and an interval of 500 make the condition due when the counter reaches
      // 1700.
      return current.GetULong() >= due;
    }
    default:
      return false;
  }
}

bool CKeloStoreServiceNoteCondition::IsDuePeriod(ULONG kind) const {
  COleDateTimeExt due(GetStartValue());
  // Without a usable start there is nothing to wait from, so the condition is due at once.
  if (!due.IsValid()) return true;
  const ULONG count = CComVariantExt(GetValue()).GetULong();
  // Counts beyond the signed range would move the date backwards.
  const bool signedFits = count <= 0x7FFFFFFFu;
  bool added = false;
  switch (kind) {
    case INTERVAL_HOURS: added = due.AddHours(count); break;
    case INTERVAL_DAYS: added = signedFits && due.AddDays(static_cast<LONG>(count)); break;
    case INTERVAL_WEEKS: added = signedFits && due.AddWeeks(static_cast<LONG>(count)); break;
    case INTERVAL_MONTHS: added = due.AddMonths(count); break;
    case INTERVAL_YEARS: added = signedFits && due.AddYears(static_cast<LONG>(count)); break;
    default: break;
  }
  // A period that ends beyond the calendar never falls due; taking the
  // unchanged start instead would make it due at once.
  if (!added) return false;
  // Uses this computer's local clock, not the device. A start of 10 March 08:00 and an interval of
  // 2 weeks make the condition due from 24 March 08:00.
  return COleDateTime::GetCurrentTime() >= due;
}

bool CKeloStoreServiceNoteCondition::IsDueCycle(CKeloStoreDevice* device) const {
  if (device == nullptr) return false;
  CManagedObjectPtr<CKeloStoreDeviceInformation> information = device->GetDeviceInformation(false, false);
  if (!information) return false;
  CKeloProperty cycles = information->GetProperty(CKeloStoreDeviceInformation::CYCLE_COUNTER);
  // No named cycle counter means nothing to compare with, and the condition counts as due;
  // ResetCycle accepts the same case without writing.
  if (!cycles.IsValid() || cycles.GetName().IsEmpty()) return true;
  // Tests for a difference, not for an order: with a start of 12, a device count of 13 is due and
  // so is 0, while 12 is not. The interval value plays no part.
  return CComVariantExt(GetStartValue()).GetULong() != CComVariantExt(cycles.GetValue()).GetULong();
}

// --- reset ------------------------------------------------------------------

bool CKeloStoreServiceNoteCondition::Reset(CKeloStoreDevice* device, ULONG which) {
  if (!HasNode()) return false;
  const ULONG kind = GetInterval();
  if (kind == INTERVAL_COUNTER) return ResetCounter(device, which);
  if (kind >= INTERVAL_HOURS && kind <= INTERVAL_YEARS) return ResetPeriod(which);
  if (kind == INTERVAL_CYCLE) return ResetCycle(device, which);
  // A kind without a reading has nothing to write and counts as reset.
  return true;
}

bool CKeloStoreServiceNoteCondition::WriteResetValue(const VARIANT& value, ULONG which) {
  // With neither flag set nothing is written and the result stays false.
  bool result = false;
  // The new start is what the interval is added to next: a counter reset at 1730 with an interval
  // of 500 is due again at 2230.
  if (which & RESET_START) result = SetStartValue(value, false);
  if (which & RESET_CURRENT) result = SetCurrentValue(value, false);
  return result;
}

bool CKeloStoreServiceNoteCondition::ResetCounter(CKeloStoreDevice* device, ULONG which) {
  if (device == nullptr) return false;
  // A counter condition without a counter name takes the device's cycle count as its reading
  // instead.
  if (GetCounterName().IsEmpty()) return ResetCycle(device, which);
  CManagedObjectPtr<CKeloStoreCounter> counter = FindCounter(device);
  if (!counter) return false;
  return WriteResetValue(counter->GetValue(), which);
}

bool CKeloStoreServiceNoteCondition::ResetPeriod(ULONG which) {
  // The clock is read once, so start and current value get exactly the same moment; the date
  // travels as a plain double in days.
  const CComVariant now(static_cast<double>(COleDateTime::GetCurrentTime()), VT_R8);
  bool any = false;
  if ((which & RESET_START) && SetStartValue(now, false)) any = true;
  if ((which & RESET_CURRENT) && SetCurrentValue(now, false)) any = true;
  return any;
}

bool CKeloStoreServiceNoteCondition::ResetCycle(CKeloStoreDevice* device, ULONG which) {
  if (device == nullptr) return false;
  CManagedObjectPtr<CKeloStoreDeviceInformation> information = device->GetDeviceInformation(false, false);
  if (!information) return false;
  CKeloProperty cycles = information->GetProperty(CKeloStoreDeviceInformation::CYCLE_COUNTER);
  if (!cycles.IsValid() || cycles.GetName().IsEmpty()) return true;
  return WriteResetValue(cycles.GetValue(), which);
}

}  // namespace kelo::store
