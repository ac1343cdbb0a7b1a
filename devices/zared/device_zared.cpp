#include "devices/zared/device_zared.h"

#include <set>
#include <string>

#include "platform/atl/ccombstr.h"
#include "devices/framework/describe.h"
#include "platform/contracts/device_ids.h"
#include "devices/framework/prop_describers.h"
#include "devices/zared/zared_ids.h"
#include "devices/zared/zared_strings.h"
#include "store/kelo_store_counters.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_service_note_conditions.h"
#include "store/kelo_store_service_notes.h"

namespace kelo::devices::zared {

using kelo::store::CKeloStoreCounter;
using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreServiceNote;
using kelo::store::CKeloStoreServiceNotes;
using kelo::storage::spdDevice;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spdTitle;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::store::CKeloStoreCounters;
using kelo::store::CKeloStoreServiceNoteCondition;
using kelo::store::CKeloStoreServiceNoteConditions;

using namespace kelo::devices;

namespace {

constexpr ULONG kShown = spdDevice | spdRecord | spdPrint;
constexpr ULONG kCaptionDisplay = spdTitle | kShown;

// Counter names, fixed: the parsers update the counters by these names.
constexpr const char* kOperatingHours = "U0eapu3oCvcru5shIm5jaev0Dg";
constexpr const char* kLoads = "X1n2kb01VsjjevksIb0pefjfRh";
constexpr const char* kDryingHours = "Uqfsm2t34l21enk4Nuqlowna3f";
constexpr const char* kRemainingFine = "Or4r2rfqCdiwuawk2g3bt0ktXh";
constexpr const char* kRemainingCoarse = "CgpzpwulYvm0excaYxwoo5ebRb";

bool Any(ULONG flags, ULONG bits) { return (flags & bits) != 0; }

bool HasHoursAndLoads(ULONG f) { return Any(f, CDeviceZared::kSterilizerSet | CDeviceZared::kHoursAndLoads); }
bool HasFineFilter(ULONG f) { return Any(f, CDeviceZared::kHepa100 | CDeviceZared::kHepa500 | CDeviceZared::kHepa1000); }
bool HasCoarseFilter(ULONG f) { return Any(f, CDeviceZared::kCoarse100 | CDeviceZared::kCoarse200); }
bool Remaining(ULONG f) { return Any(f, CDeviceZared::kRemainingTimeCounters); }

struct CounterRow {
  const char* name;
  bool (*wanted)(ULONG flags);
  ULONG kind;
  UINT caption;
  UINT format;
  UINT mask;
};

const CounterRow kCounters[] = {
    {kOperatingHours, [](ULONG f) { return Any(f, 0x7) || HasHoursAndLoads(f); }, CKeloStoreCounter::OPERATING_TIME,
     IDS_COUNTER_OPERATING_HOURS, IDS_FORMAT_HOURS, IDS_MASK_HOURS},
    {kLoads, [](ULONG f) { return Any(f, CDeviceZared::kCeramicFilter) || HasHoursAndLoads(f); },
     CKeloStoreCounter::COUNT, IDS_COUNTER_LOADS, IDS_FORMAT_INTEGER, IDS_MASK_POSITIVE},
    {kDryingHours, [](ULONG f) { return (HasFineFilter(f) || HasCoarseFilter(f)) && !Remaining(f); },
     CKeloStoreCounter::OPERATING_TIME, IDS_COUNTER_DRYING_HOURS, IDS_FORMAT_HOURS, IDS_MASK_HOURS},
    {kRemainingFine, [](ULONG f) { return HasFineFilter(f) && Remaining(f); }, CKeloStoreCounter::REMAINING_TIME,
     IDS_COUNTER_REMAINING_FINE, IDS_FORMAT_SPAN, IDS_MASK_SPAN},
    {kRemainingCoarse, [](ULONG f) { return HasCoarseFilter(f) && Remaining(f); }, CKeloStoreCounter::REMAINING_TIME,
     IDS_COUNTER_REMAINING_COARSE, IDS_FORMAT_SPAN, IDS_MASK_SPAN},
};

// Conditions of a service note.
enum class Condition { None, Hours, Loads, FineHours, CoarseHours, Days, Weeks, Months, Years, EachCycle };
struct ConditionRow {
  Condition kind;
  double value;
};

struct NoteRow {
  ULONG flag;
  ULONG type;
  UINT result;
  ConditionRow conditions[2];
};

// In catalogue order; note n has the name 4000 + n and the description 4100 + n.
const NoteRow kNotes[] = {
    {0x1, 1, IDS_NOTE_RESULT_MAINTENANCE, {{Condition::Hours, 1000}, {Condition::Months, 6}}},
    {0x2, 1, IDS_NOTE_RESULT_MAINTENANCE, {{Condition::Hours, 1000}, {Condition::Months, 12}}},
    {0x4, 1, IDS_NOTE_RESULT_MAINTENANCE, {{Condition::Hours, 1000}, {Condition::Months, 18}}},
    {0x8, 0, IDS_NOTE_RESULT_REVALIDATION, {{Condition::Months, 12}}},
    {0x10, 0, IDS_NOTE_RESULT_REVALIDATION, {{Condition::Months, 18}}},
    {0x20, 3, IDS_NOTE_RESULT_CERAMIC, {{Condition::Loads, 20}, {Condition::Days, 14}}},
    {0x40, 3, IDS_NOTE_RESULT_FILTER, {{Condition::FineHours, 100}}},
    {0x80, 3, IDS_NOTE_RESULT_FILTER, {{Condition::FineHours, 500}}},
    {0x100, 3, IDS_NOTE_RESULT_FILTER, {{Condition::FineHours, 1000}}},
    {0x200, 3, IDS_NOTE_RESULT_FILTER, {{Condition::CoarseHours, 100}}},
    {0x400, 3, IDS_NOTE_RESULT_FILTER, {{Condition::CoarseHours, 200}}},
    {0x800, 2, IDS_NOTE_RESULT_CLEANING, {{Condition::EachCycle, 0}}},
    {0x1000000, 4, IDS_NOTE_RESULT_TEST, {{Condition::Days, 1}}},
    {0x1000000, 4, IDS_NOTE_RESULT_TEST, {{Condition::Days, 1}}},
    {0x1000000, 4, IDS_NOTE_RESULT_TEST, {{Condition::Weeks, 1}}},
    {0x1000000, 4, IDS_NOTE_RESULT_TEST, {{Condition::Days, 1}}},
    {0x1000000, 4, IDS_NOTE_RESULT_TEST, {{Condition::Weeks, 1}}},
    {0x1000000, 3, IDS_NOTE_RESULT_AIR_FILTER, {{Condition::Loads, 400}, {Condition::Months, 6}}},
    {0x1000000, 3, IDS_NOTE_RESULT_DOOR_SEAL, {{Condition::Loads, 750}}},
    {0x1000000, 1, IDS_NOTE_RESULT_MAINTENANCE, {{Condition::Loads, 750}, {Condition::Months, 12}}},
    {0x1000000, 1, IDS_NOTE_RESULT_MAINTENANCE, {{Condition::Loads, 2250}, {Condition::Years, 3}}},
    {0x1000000, 0, IDS_NOTE_RESULT_REVALIDATION, {{Condition::Months, 12}}},
};

CManagedObjectPtr<CKeloStoreServiceNoteConditions> ConditionsOf(CKeloStoreServiceNote& note) {
  return note.GetConditions(true, false);
}

bool AddPeriodCondition(CKeloStoreServiceNote& note, ULONG kind, LONG value) {
  CManagedObjectPtr<CKeloStoreServiceNoteConditions> conditions = ConditionsOf(note);
  if (!conditions) return false;
  CComVariant v(value);
  CManagedObjectPtr<CKeloStoreServiceNoteCondition> condition =
      conditions->AddIntervalCondition(kind, v, IDS_FORMAT_INTEGER, IDS_MASK_POSITIVE, IDS_FORMAT_DATE_TIME,
                                       IDS_MASK_DATE_TIME, IDS_FORMAT_DATE_TIME, IDS_MASK_DATE_TIME, false);
  return condition && condition->SetOptions(1, false);
}

bool AddEachCycleCondition(CKeloStoreServiceNote& note) {
  CManagedObjectPtr<CKeloStoreServiceNoteConditions> conditions = ConditionsOf(note);
  if (!conditions) return false;
  CComVariant empty;
  CManagedObjectPtr<CKeloStoreServiceNoteCondition> condition = conditions->AddIntervalCondition(
      CKeloStoreServiceNoteCondition::INTERVAL_CYCLE, empty, IDS_FORMAT_INTEGER, IDS_MASK_POSITIVE,
      IDS_FORMAT_INTEGER, IDS_MASK_POSITIVE, IDS_FORMAT_INTEGER, IDS_MASK_POSITIVE, false);
  return condition && condition->SetOptions(1, false);
}

bool AddCounterCondition(CKeloStoreServiceNote& note, const VARIANT& value, CKeloStoreCounters& counters,
                         const char* counterName) {
  CManagedObjectPtr<CKeloStoreCounter> counter = counters.GetCounter(counterName);
  if (!counter) return false;
  CManagedObjectPtr<CKeloStoreServiceNoteConditions> conditions = ConditionsOf(note);
  if (!conditions) return false;
  CManagedObjectPtr<CKeloStoreServiceNoteCondition> condition = conditions->AddCounterCondition(
      CKeloStoreServiceNoteCondition::INTERVAL_COUNTER, value, counter.Get(), false);
  return condition && condition->SetOptions(1, false);
}

void AddConditions(CKeloStoreServiceNote& note, const NoteRow& row, ULONG flags, CKeloStoreCounters& counters) {
  const char* fine = Remaining(flags) ? kRemainingFine : kDryingHours;
  const char* coarse = Remaining(flags) ? kRemainingCoarse : kDryingHours;
  for (const ConditionRow& c : row.conditions) {
    // A limit in hours is a time span in days; loads and periods are whole numbers.
    CComVariant hours;
    hours.vt = VT_R8;
    hours.dblVal = c.value / 24.0;
    CComVariant count(static_cast<LONG>(c.value));
    switch (c.kind) {
      case Condition::None: break;
      case Condition::Hours: AddCounterCondition(note, hours, counters, kOperatingHours); break;
      case Condition::FineHours: AddCounterCondition(note, hours, counters, fine); break;
      case Condition::CoarseHours: AddCounterCondition(note, hours, counters, coarse); break;
      case Condition::Loads: AddCounterCondition(note, count, counters, kLoads); break;
      case Condition::Days: AddPeriodCondition(note, CKeloStoreServiceNoteCondition::INTERVAL_DAYS, count.lVal); break;
      case Condition::Weeks: AddPeriodCondition(note, CKeloStoreServiceNoteCondition::INTERVAL_WEEKS, count.lVal); break;
      case Condition::Months:
        AddPeriodCondition(note, CKeloStoreServiceNoteCondition::INTERVAL_MONTHS, count.lVal);
        break;
      case Condition::Years: AddPeriodCondition(note, CKeloStoreServiceNoteCondition::INTERVAL_YEARS, count.lVal); break;
      case Condition::EachCycle: AddEachCycleCondition(note); break;
    }
  }
}

CManagedObjectPtr<CKeloStoreServiceNote> AddServiceNote(CKeloStoreServiceNotes& notes, UINT name, ULONG type,
                                                        UINT description, UINT result) {
  CManagedObjectPtr<CKeloStoreServiceNote> note = notes.AddServiceNote(false);
  if (!note) return note;
  note->SetName(LoadText(name), false);
  note->SetType(type, false);
  note->SetOptions(CKeloStoreServiceNote::OPTION_FIXED, false);
  note->SetDescription(LoadText(description), false);
  CString request = LoadText(result);
  note->SetResultRequest(request, false);
  note->AddResultChoice(request);
  return note;
}

// The names of the notes a device has: a note is never added twice.
std::set<std::string> NoteNames(CKeloStoreServiceNotes& notes) {
  std::set<std::string> names;
  for (CManagedObjectPtr<CKeloStoreServiceNote> note = notes.GetFirst(); note; note = notes.GetNext())
    names.insert(note->GetName().GetString());
  return names;
}

}  // namespace

bool ClsidOf(const char* text, GUID& clsid) { return ParseGuidText(text, clsid); }

CDeviceZared::CDeviceZared() { n_release_fields_ = 31; }

CString CDeviceZared::GetModelName() const { return LoadText(GetModelNameId()); }

bool CDeviceZared::DescribeModelType(const CKeloProperty& property) {
  return property.SetValueString(GetModelTypeId(), false, true);
}

void CDeviceZared::DescribeInformation(InfoDescription& description) {
  CDeviceBase::DescribeInformation(description);
  description.Show(Info::kCaption, IDS_INFO_CAPTION);
  description.Show(Info::kCompany, IDS_INFO_COMPANY, InfoValue::TextOf(IDS_COMPANY, true));
  description.Show(Info::kLocation, IDS_INFO_LOCATION, InfoValue::Text("", false));
  description.Show(Info::kDeviceId, IDS_INFO_DEVICE_ID, InfoValue::Text("", false));
  description.Show(Info::kDeviceKind, IDS_INFO_STATUS, InfoValue::Unsigned(0, false)).look.format = IDS_INFO_KIND_LIST;
  // The name the user completes stays as the user left it.
  description[Info::kDeviceName] = {.caption = IDS_INFO_DEVICE_NAME,
                                    .value = InfoValue::TextOf(GetDeviceNamePrefixId(), false)};
  description[Info::kType] = {.caption = IDS_INFO_TYPE, .value = InfoValue::Text(GetModelName(), true)};
  description[Info::kCycleCounter] = {.caption = IDS_INFO_CYCLE_COUNTER};
  description[Info::kAlarm] = {.caption = IDS_INFO_ALARM};
}

void CDeviceZared::DescribeDisplay(DisplayDescription& description) {
  description.ShowAll({IDS_CAPTION_DISPLAY, IDS_CAPTION_CHART, IDS_CHART_BACK, IDS_CHART_FORE, IDS_CHART_GRID});
}

bool CDeviceZared::GetSerialClsid(GUID& clsid) { return ClsidOf(kClsidSerial, clsid); }
bool CDeviceZared::GetSocketClsid(GUID& clsid) { return ClsidOf(kClsidSocket, clsid); }
bool CDeviceZared::GetDeviceClsid(GUID& clsid) {
  clsid = CLSID_ComDeviceZaredGeneric;
  return true;
}

// --- Lines and A0 value -------------------------------------------------------------

HRESULT CDeviceZared::WriteLines(const CKeloStorage& storage) {
  try {
    if (!storage.IsValid() || storage.GetStorage(kClassLines).IsValid()) return S_OK;
    CKeloStorage lines = CreateSection(storage, kNameLines, kClassLines);
    if (!lines.IsValid()) return E_FAIL;
    Describe(lines.CreateProperty(kPropCaption), {.name = IDS_CAPTION_LINES, .display = kCaptionDisplay});
    struct Line {
      const char16_t* index;
      UINT name;
      double setPoint;
    };
    const Line kLines[] = {{u"01", IDS_LINE_80, 80}, {u"02", IDS_LINE_60, 60}};
    for (const Line& line : kLines) {
      CPropCharacteristicLine entry;
      if (!entry.Create(u"Line", line.index, lines)) continue;
      entry.SetNameId(line.name);
      entry.SetIndex(0);
      entry.SetValue(0);
      entry.SetColor(IDS_SENSOR_COLOR, 0x00FF00);
      entry.SetShow(IDS_SENSOR_SHOW, true, IDS_SENSOR_SHOW_LIST);
      entry.SetFormat(0, IDS_RANGE_TEMPERATURE);
      entry.SetSetPoint(IDS_LINE_SET_POINT, line.setPoint, IDS_LINE_SET_POINT_FORMAT, IDS_LINE_SET_POINT_MASK);
    }
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT CDeviceZared::WriteCalculatedValues(const CKeloStorage& storage) { return WriteA0Value(storage, A0Look{}); }

HRESULT CDeviceZared::WriteA0Value(const CKeloStorage& storage, const A0Look& look) {
  try {
    if (!storage.IsValid() || storage.GetStorage(kClassCalculatedValues).IsValid()) return S_OK;
    const char16_t* source = look.source != nullptr ? look.source : GetA0SourceSensor();
    CKeloStorage values = CreateSection(storage, kNameCalculatedValues, kClassCalculatedValues);
    if (!values.IsValid()) return E_FAIL;
    Describe(values.CreateProperty(kPropCaption), {.name = IDS_CAPTION_CALCULATED, .display = kCaptionDisplay});
    CPropCalculatedValueZero value;
    if (!value.Create(u"CalculatedValue", u"01", values)) return E_FAIL;
    value.SetNameId(IDS_A0_VALUE, look.nameUi);
    value.SetIndex(0);
    value.SetUnit(0);
    value.SetRange(0, IDS_RANGE_TEMPERATURE);
    value.SetHeatResistance(IDS_A0_HEAT_RESISTANCE, 10, IDS_A0_WHOLE_FORMAT, IDS_A0_WHOLE_MASK, look.heatResistanceUi, 0);
    value.SetReferenceTemperature(IDS_A0_REFERENCE, 80, IDS_A0_WHOLE_FORMAT);
    value.SetStartTemperature(IDS_A0_START, 65, IDS_A0_WHOLE_FORMAT, IDS_A0_WHOLE_MASK);
    value.SetTolerance(IDS_A0_TOLERANCE, look.tolerance, IDS_A0_DECIMAL_FORMAT, IDS_A0_DECIMAL_MASK);
    value.SetTemperatureSpread(IDS_A0_SPREAD, 2, IDS_A0_WHOLE_FORMAT, IDS_A0_WHOLE_MASK);
    if (source != nullptr) value.SetSensor(source);
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}

// --- Counters and service notes --------------------------------------------------------

HRESULT CDeviceZared::WriteCounters(const CKeloStorage& storage) {
  return WriteCountersByFlags(storage, GetMaintenanceFlags()) ? S_OK : E_FAIL;
}

bool CDeviceZared::WriteCountersByFlags(const CKeloStorage& storage, ULONG flags) {
  try {
    if (flags == 0) return true;
    if (!storage.IsValid()) return false;
    CKeloStoreDevice device(storage);
    CManagedObjectPtr<CKeloStoreCounters> counters = device.GetCounters(true, false);
    if (!counters) return false;
    for (const CounterRow& row : kCounters) {
      if (!row.wanted(flags)) continue;
      auto counter = MakeManaged<CKeloStoreCounter>(row.kind, row.caption, row.format, row.mask);
      counters->AddCounter(CComBSTR(row.name).m_str, counter.Get(), false);
    }
    return true;
  } catch (...) {
    return false;
  }
}

bool CDeviceZared::WriteServiceNotes(const CKeloStorage& storage, ULONG flags) {
  try {
    if (flags == 0) return true;
    if (!storage.IsValid()) return false;
    CKeloStoreDevice device(storage);
    CManagedObjectPtr<CKeloStoreServiceNotes> notes = device.GetServiceNotes(true, false);
    if (!notes) return false;
    CManagedObjectPtr<CKeloStoreCounters> counters = device.GetCounters(false, false);
    if (!counters) {
      WriteCountersByFlags(storage, GetMaintenanceFlags());
      counters = device.GetCounters(false, false);
      if (!counters) return false;
    }
    std::set<std::string> present = NoteNames(*notes);
    for (std::size_t n = 0; n < std::size(kNotes); ++n) {
      const NoteRow& row = kNotes[n];
      if ((flags & row.flag) == 0) continue;
      UINT name = IDS_NOTE_FIRST + static_cast<UINT>(n);
      if (present.count(LoadText(name).GetString()) != 0) continue;
      CManagedObjectPtr<CKeloStoreServiceNote> note =
          AddServiceNote(*notes, name, row.type, IDS_NOTE_DESCRIPTION + static_cast<UINT>(n), row.result);
      if (note) AddConditions(*note, row, flags, *counters);
    }
    return true;
  } catch (...) {
    return false;
  }
}

HRESULT CDeviceZared::Refresh(const VARIANT& hint, const CKeloStorage& storage) {
  if (hint.vt == VT_I4 && hint.lVal == 1)
    return WriteServiceNotes(storage, GetMaintenanceFlags()) ? S_OK : E_FAIL;
  if (hint.vt == VT_I4 && hint.lVal == 2) return CDeviceBase::WriteInformation(storage);
  return E_NOTIMPL;
}

bool CDeviceZared::UpdateStorage(const CKeloStorage& storage) {
  if (!CDeviceBase::UpdateStorage(storage)) return false;
  try {
    WriteLines(storage);
    WriteCalculatedValues(storage);
    WriteCounters(storage);
    UpdateExtras(storage);
  } catch (...) {
  }
  return true;
}

}  // namespace kelo::devices::zared
