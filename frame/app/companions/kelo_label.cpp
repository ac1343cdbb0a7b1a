/*
 * Collects the data of one record, from its storage or from the selected row of a list, and runs
 * the label program with them as a single argument. Run finds the program, has BuildArguments fill
 * the nine fields, waits for the program and then audits a reprint. A valid record_ takes
 * precedence over list_; with neither, the record's fields stay empty. The label printing queries
 * need a record, whereas IsPassed also answers for a list.
 */
#include "frame/app/companions/kelo_label.h"

#include <filesystem>
#include <vector>

#include "platform/oleaut/date.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "record_format/section_table.h"
#include "kits/companion/launcher/program_launcher.h"
#include "frame/app/companions/registry_text.h"
#include "frame/app/application_services.h"
#include "frame/app/kelo_app.h"
#include "frame/app/wrappers/engine_database.h"
#include "frame/app/wrappers/engine_protocol.h"
#include "store/kelo_store_links.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_record.h"

namespace kelo::app {

using kelo::views::file_list::IGuiFileListView;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreLinks;
using kelo::store::CKeloStoreObjectLabel;

using kelo::store::CKeloStoreRecord;

namespace {

namespace fs = std::filesystem;
namespace format = kelo::record_format;

constexpr const char* kLabelLink = "{078B1DC3-AD4E-4389-8DDB-B6BDFA250099}";
constexpr const char* kProgramName = "kelolabel";
constexpr const char* kProgramKey = "SOFTWARE\\Quorvane\\KeloLabel";
constexpr UINT kStrLabelHeader = 700;
constexpr ULONG kRightReprint = 4;

// Device information, process data, release and output properties.
constexpr ULONG kPropDeviceName = 4;
constexpr ULONG kPropDeviceId = 10;
constexpr ULONG kPropCycleCounter = 12;
constexpr ULONG kPropLabelPrinting = 18;
// Ids count within their own section, so 4 can be the device name, the cycle's start and the label
// option alike; each must be read from the section it belongs to.
constexpr ULONG kPropStart = 4;
constexpr ULONG kPropCharge = 8;
constexpr ULONG kPropProgram = 9;
constexpr ULONG kPropPassed = 5;
constexpr ULONG kPropLabelOption = 4;
constexpr ULONG kPropLinkName = 5;
constexpr ULONG kPropLinkEnabled = 13;
constexpr const char* kLabelOptions = "OptionsLabelPrint";

// The columns of a record list.
constexpr ULONG kColumnDeviceId = 2;
constexpr ULONG kColumnDevice = 3;
constexpr ULONG kColumnStart = 5;
constexpr ULONG kColumnCharge = 8;
constexpr ULONG kColumnUser = 9;
constexpr ULONG kColumnCycle = 10;
constexpr ULONG kColumnProgram = 11;
constexpr ULONG kColumnPassed = 14;
// The languages whose date forms a list's start may be written in.
constexpr const char* kDateLanguages[] = {"DAN", "DEU", "ENG", "FIN", "FRA", "HUN", "ITA", "NLD",
                                          "NOR", "POL", "POR", "RUS", "SPA", "SWE", "TUR"};

// Looks the section up without creating it, so reading a record leaves it unchanged; Text and
// StartText turn an invalid section into an empty field.
CKeloStorage Section(const CKeloStorage& parent, format::Section section) {
  return parent.GetStorage(format::SectionClass(section), sofNoCreate);
}

std::string Text(const CKeloStorage& section, ULONG id) {
  if (!section.IsValid()) return {};
  return std::string(section.GetProperty(id, sofNoCreate).Build().GetString());
}

// Writes ten digits without separators: 7 April 2003, 09:05 becomes "0304070905". A value that is
// not a VT_DATE gives an empty text.
std::string DateText(const CComVariant& value) {
  SYSTEMTIME time{};
  if (value.vt != VT_DATE || !VariantTimeToSystemTime(value.date, &time)) return {};
  char text[32];
  snprintf(text, sizeof text, "%02u%02u%02u%02u%02u", time.wYear % 100u, time.wMonth, time.wDay, time.wHour,
           time.wMinute);
  return text;
}

std::string StartText(const CKeloStorage& data) {
  if (!data.IsValid()) return {};
  return DateText(data.GetProperty(kPropStart, sofNoCreate).GetValue());
}

// A list shows the start in the form of its language; one written in the
// form of another language of the program is read too.
std::string ListDateText(const std::string& shown) {
  if (shown.empty()) return {};
  const CComVariant text(shown.c_str());
  std::vector<LCID> locales;
  locales.push_back(CKeloApp::GetActualLcId());
  for (const char* code : kDateLanguages) locales.push_back(CKeloApp::GetLcId(code));
  // The program's current language is tried first and the first form that parses wins. This
  // matters for a text such as "03/04/2003", which is 3 April or March 4 depending on the
  // language.
  for (LCID locale : locales) {
    if (locale == 0) continue;
    CComVariant date;
    if (SUCCEEDED(VariantChangeTypeEx(&date, &text, locale, 0, VT_DATE))) return DateText(date);
  }
  return {};
}

// A value that cannot be converted counts as false, as does an empty one, so a property that was
// never written does not switch anything on.
bool IsTrue(const CComVariant& value) {
  CComVariant flag;
  return SUCCEEDED(flag.ChangeType(VT_BOOL, &value)) && flag.boolVal != VARIANT_FALSE;
}

std::string Existing(const fs::path& path) {
  std::error_code error;
  return !path.empty() && fs::is_regular_file(path, error) ? path.string() : std::string();
}

}  // namespace

CKeloLabel::CKeloLabel(const CKeloStorage& record) {
  // For a storage of another kind record_ stays invalid and list_ is null, so the queries answer
  // false and BuildArguments leaves the fields 1 to 7 empty.
  if (CKeloStoreRecord::IsKindOf(record)) record_ = record;
}

bool CKeloLabel::IsLabelLink(const CString& name) { return name == CString(kLabelLink); }

std::string CKeloLabel::GetProgramPath() {
  std::string path = Existing(fs::path(ProgramFolder()) / kProgramName);
  if (path.empty()) {
    const CString folder = ReadRegistryText(HKEY_LOCAL_MACHINE, kProgramKey, nullptr);
    if (!folder.IsEmpty()) path = Existing(fs::path(folder.GetString()) / kProgramName);
  }
  return path;
}

CString CKeloLabel::GetProgramVersion() { return ProgramVersionText(GetProgramPath()); }

bool CKeloLabel::IsProgramAvailable() {
  CManagedObjectPtr<CKeloStoreLinks> links = CEngineDatabase().GetFileDatabase();
  if (!links) return false;
  bool enabled = false;
  CKeloStorageEnumerator children(links->GetStorage().GetStorageEnumerator());
  // The search ends at the first label link that is enabled; a disabled one does not end it, since
  // a later link may still qualify.
  for (CKeloStorage link = children.GetFirst(); link.IsValid() && !enabled; link = children.GetNext())
    enabled = IsLabelLink(link.GetProperty(kPropLinkName, sofNoCreate).Build()) &&
              IsTrue(link.GetProperty(kPropLinkEnabled, sofNoCreate).GetValue());
  return enabled && !GetProgramPath().empty();
}

CKeloLabel::CKeloLabel(IGuiFileListView* list) : list_(list) {}

CComVariant CKeloLabel::SelectedItem() const {
  ULONG count = 0;
  CComVariant items;
  if (!list_ || FAILED(list_->GetSelectedCount(&count)) || count != 1 || FAILED(list_->GetSelectedItems(&items)) ||
      items.vt != (VT_ARRAY | VT_VARIANT) || items.parray == nullptr)
    return CComVariant();
  LONG low = 0;
  // Bounds that cannot be read leave 0 and -1, which the single-element test below rejects like an
  // empty array.
  LONG high = -1;
  SafeArrayGetLBound(items.parray, 1, &low);
  SafeArrayGetUBound(items.parray, 1, &high);
  CComVariant item;
  if (high != low || FAILED(SafeArrayGetElement(items.parray, &low, &item))) return CComVariant();
  return item;
}

// Needs a non-null list_; callers ensure this by passing an item from SelectedItem, which is empty
// without a list. A cell that is not text gives an empty field.
std::string CKeloLabel::Column(const VARIANT& item, ULONG column) const {
  CComVariant value;
  if (FAILED(list_->GetValue(item, column, &value)) || value.vt != VT_BSTR) return {};
  return CString(value.bstrVal).GetString();
}

// Fills the slots 1 to 7 of the caller's array; the header text in 0 and the reprint mark in 8
// belong to BuildArguments. An empty caller's text falls back to the user column here, which the
// record form does not do.
void CKeloLabel::ListFields(const VARIANT& item, const char* text, std::string* fields) const {
  fields[1] = Column(item, kColumnDevice);
  fields[2] = Column(item, kColumnDeviceId);
  fields[3] = Column(item, kColumnCycle);
  fields[4] = Column(item, kColumnCharge);
  fields[5] = ListDateText(Column(item, kColumnStart));
  fields[6] = text && *text ? text : Column(item, kColumnUser);
  fields[7] = Column(item, kColumnProgram);
}

bool CKeloLabel::IsPassed() const {
  if (!record_.IsValid()) {
    const CComVariant item = SelectedItem();
    // List items are identified by a non-empty string, so an empty variant, meaning no single
    // selection, also ends here.
    if (item.vt != VT_BSTR || SysStringLen(item.bstrVal) == 0) return false;
    CComVariant passed;
    return SUCCEEDED(list_->GetValue(item, kColumnPassed, &passed)) && passed.vt == VT_BOOL &&
           passed.boolVal != VARIANT_FALSE;
  }
  const CKeloStorage clearing = Section(record_, format::Section::Clearing);
  if (!clearing.IsValid()) return false;
  const ULONG passed = clearing.GetProperty(kPropPassed, sofNoCreate).GetValueULong();
  return passed == 1 || passed == 3;
}

// The record's own output options decide whenever they exist, even if the value in them is empty;
// only without them is the device's setting read. Callers check record_ first.
CComVariant CKeloLabel::LabelSetting() const {
  const CKeloStorage options = Section(record_, format::Section::Output).GetStorage(kLabelOptions, sofNoCreate);
  if (options.IsValid()) return options.GetProperty(kPropLabelOption, sofNoCreate).GetValue();
  CManagedObjectPtr<CKeloStoreDevice> device = CKeloStoreRecord(record_).GetDevice();
  if (!device) return CComVariant();
  return Section(device->GetStorage(), format::Section::Information).GetProperty(kPropLabelPrinting, sofNoCreate).GetValue();
}

bool CKeloLabel::IsLabelPrintingOn() const {
  return record_.IsValid() && IsProgramAvailable() && IsTrue(LabelSetting());
}

// Tells "nobody has chosen" apart from "switched off": with no options in the record, a device
// value of false makes both this and IsLabelPrintingOn false, while a missing value makes only
// this one true.
bool CKeloLabel::IsLabelPrintingUndecided() const {
  if (!record_.IsValid() || !IsProgramAvailable()) return false;
  if (Section(record_, format::Section::Output).GetStorage(kLabelOptions, sofNoCreate).IsValid()) return false;
  const CComVariant value = LabelSetting();
  return value.vt == VT_EMPTY || value.vt == VT_NULL;
}

std::string CKeloLabel::BuildArguments(const char* text) const {
  CString header;
  header.LoadString(kStrLabelHeader);
  std::string fields[9];
  fields[0] = header.GetString();
  if (record_.IsValid()) {
    CManagedObjectPtr<CKeloStoreDevice> device = CKeloStoreRecord(record_).GetDevice();
    const CKeloStorage copy = device ? device->GetStorage() : CKeloStorage();
    const CKeloStorage information = Section(copy, format::Section::Information);
    const CKeloStorage data = Section(copy, format::Section::ProcessData);
    // substr accepts a name shorter than 30 characters and returns it whole.
    fields[1] = Text(information, kPropDeviceName).substr(0, kDeviceNameLength);
    fields[2] = Text(information, kPropDeviceId);
    fields[3] = Text(information, kPropCycleCounter);
    fields[4] = Text(data, kPropCharge);
    fields[5] = StartText(data);
    // A null text must become "", since a std::string cannot be built from a null pointer.
    fields[6] = text ? text : "";
    fields[7] = Text(data, kPropProgram);
  } else if (list_) {
    const CComVariant item = SelectedItem();
    if (item.vt != VT_EMPTY) ListFields(item, text, fields);
  }
  fields[8] = reprint_ ? "1" : "0";
  std::string argument;
  // The separator follows every field, the last included, so empty fields keep their positions:
  // header "L" with no record data gives "L", eight separators, "0" and one more separator.
  for (const std::string& field : fields) argument += field + kSeparator;
  return argument;
}

// The label is printed from the window layer, which does not hand the
// services in yet: the reprint is audited in the application's name.
void CKeloLabel::AuditReprint() {
  const CEngineServices* engines = ApplicationEngines();
  IUserRights* rights = ApplicationRights();
  // Both services are needed to write the entry; when either is absent the reprint goes unrecorded
  // and Run still answers true.
  if (engines && rights)
    CEngineProtocol(*engines, *rights).AddAction(CKeloStoreObjectLabel::GetStorageName(), kRightReprint);
}

bool CKeloLabel::Run(const char* text) {
  const std::string path = GetProgramPath();
  // Checked before the arguments are built, so without the program neither the record nor the list
  // is read.
  if (path.empty()) return false;
  // One argument, as it is: no shell ever reads it.
  if (CurrentProgramLauncher().RunToEnd(path, {BuildArguments(text)}) < 0) return false;
  if (reprint_) AuditReprint();
  return true;
}

}  // namespace kelo::app
