#include "frame/app/companions/kelo_label.h"

#include <filesystem>

#include "platform/oleaut/date.h"
#include "corelib/storage_client/kelo_enumerator.h"
#include "record_format/section_table.h"
#include "frame/app/companions/program_launcher.h"
#include "frame/app/companions/registry_text.h"
#include "frame/app/wrappers/engine_database.h"
#include "frame/app/wrappers/engine_protocol.h"
#include "store/kelo_store_links.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_record.h"

namespace kelo::app {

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
constexpr ULONG kPropStart = 4;
constexpr ULONG kPropCharge = 8;
constexpr ULONG kPropProgram = 9;
constexpr ULONG kPropPassed = 5;
constexpr ULONG kPropLabelOption = 4;
constexpr ULONG kPropLinkName = 5;
constexpr ULONG kPropLinkEnabled = 13;
constexpr const char* kLabelOptions = "OptionsLabelPrint";

CKeloStorage Section(const CKeloStorage& parent, format::Section section) {
  return parent.GetStorage(format::SectionClass(section), sofNoCreate);
}

std::string Text(const CKeloStorage& section, ULONG id) {
  if (!section.IsValid()) return {};
  return std::string(section.GetProperty(id, sofNoCreate).Build().GetString());
}

std::string StartText(const CKeloStorage& data) {
  if (!data.IsValid()) return {};
  const CComVariant value = data.GetProperty(kPropStart, sofNoCreate).GetValue();
  SYSTEMTIME time{};
  if (value.vt != VT_DATE || !VariantTimeToSystemTime(value.date, &time)) return {};
  char text[32];
  snprintf(text, sizeof text, "%02u%02u%02u%02u%02u", time.wYear % 100u, time.wMonth, time.wDay, time.wHour,
           time.wMinute);
  return text;
}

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
  for (CKeloStorage link = children.GetFirst(); link.IsValid() && !enabled; link = children.GetNext())
    enabled = IsLabelLink(link.GetProperty(kPropLinkName, sofNoCreate).Build()) &&
              IsTrue(link.GetProperty(kPropLinkEnabled, sofNoCreate).GetValue());
  return enabled && !GetProgramPath().empty();
}

bool CKeloLabel::IsPassed() const {
  const CKeloStorage clearing = Section(record_, format::Section::Clearing);
  if (!clearing.IsValid()) return false;
  const ULONG passed = clearing.GetProperty(kPropPassed, sofNoCreate).GetValueULong();
  return passed == 1 || passed == 3;
}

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
    fields[1] = Text(information, kPropDeviceName).substr(0, kDeviceNameLength);
    fields[2] = Text(information, kPropDeviceId);
    fields[3] = Text(information, kPropCycleCounter);
    fields[4] = Text(data, kPropCharge);
    fields[5] = StartText(data);
    fields[6] = text ? text : "";
    fields[7] = Text(data, kPropProgram);
  }
  fields[8] = reprint_ ? "1" : "0";
  std::string argument;
  for (const std::string& field : fields) argument += field + kSeparator;
  return argument;
}

bool CKeloLabel::Run(const char* text) {
  const std::string path = GetProgramPath();
  if (path.empty()) return false;
  // One argument, as it is: no shell ever reads it.
  if (CurrentProgramLauncher().RunToEnd(path, {BuildArguments(text)}) < 0) return false;
  if (reprint_) CEngineProtocol().AddAction(CKeloStoreObjectLabel::GetStorageName(), kRightReprint);
  return true;
}

}  // namespace kelo::app
