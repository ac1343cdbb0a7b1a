/*
 * Turns a written record into files in the link folder. The interface's Notify passes the record
 * to each of its ports, and a file port answers the record-written kind by running its Write. The
 * ini port lists the record's existing files and chosen properties of its device, building the
 * file under a temporary name; the link port makes a shortcut to the PDF, named after the device's
 * data. Init of CPramixInterfaceFile must come before Notify, because it adds the ports. An answer
 * of true covers both work done and nothing to do.
 */
#include "frame/automation/link/link_interface.h"

#include <filesystem>
#include <optional>
#include <span>
#include <system_error>
#include <utility>

#include "platform/corelib/system/file_helpers.h"
#include "platform/corelib/system/ini.h"
#include "platform/corelib/system/shortcut.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/kelo_app.h"
#include "frame/app/profile_settings.h"
#include "store/kelo_store_clearing.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_process_data.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_user_defined.h"

namespace kelo::automation {

using kelo::store::CKeloStore;
using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreUserDefined;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CFileHelpers;
using kelo::corelib::CIni;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::CShortcut;
using kelo::corelib::MakeManagedAs;

using kelo::store::CKeloStoreRecord;
namespace {

namespace fs = std::filesystem;
using kelo::app::CFileSystemHandler;
using kelo::app::CProfileSettings;

struct PropertySection {
  const char* name;
  ULONG id;
};

constexpr PropertySection kInformationSections[] = {
    {"sdiidType", 6}, {"sdiidDeviceId", 10}, {"sdiidCycleCounter", 12}, {"sdiidDeviceName", 4}, {"sdiidCircuitId", 14},
};
constexpr PropertySection kProcessSections[] = {
    {"spdidProgramName", 9},    {"spdidStage", 7},    {"spdidStartDateTime", 4},
    {"spdidEndDateTime", 5},    {"spdidDuration", 6}, {"spdidChargenNumber", 8},
};
constexpr PropertySection kClearingSections[] = {
    {"sclrRating", 4}, {"sclrPassed", 5}, {"sclrReleasedBy", 6}, {"sclrReleasedAt", 7},
};
// The index is the kind passed to GetExportPath, so the order must follow that numbering: entry 1,
// Pdf, gets the path of kind 1.
constexpr const char* kFileKeys[] = {"Vsf", "Pdf", "Csv", "Xml", "Txt"};

// An id counts only within its own storage: 4 is the device name in the device information but the
// start in the process data.
constexpr ULONG kInfoDeviceName = 4;
constexpr ULONG kInfoCycleCounter = 12;
constexpr ULONG kProcessStart = 4;
constexpr ULONG kProcessEnd = 5;
constexpr ULONG kProcessCharge = 8;

CKeloStorage StorageOf(const CKeloStore* store) { return store ? store->GetStorage() : CKeloStorage(); }

// A missing storage or property is no failure: it writes no section and answers true. False means
// that a line could not be written. A property that exists with an empty text still gets its
// section.
bool WriteProperty(const CIni& ini, const CString& section, const CKeloStorage& storage, ULONG id) {
  if (!storage.IsValid()) return true;
  const CKeloProperty property = storage.GetProperty(id, sofNoCreate);
  if (!property.IsValid()) return true;
  return ini.WriteString(section, "Name", LinkIniValue(property.GetName())) &&
         ini.WriteString(section, "Value", LinkIniValue(property.Build()));
}

bool WriteSections(const CIni& ini, const CKeloStorage& storage, std::span<const PropertySection> sections) {
  for (const PropertySection& section : sections)
    if (!WriteProperty(ini, section.name, storage, section.id)) return false;
  return true;
}

bool WriteIniFile(const CIni& ini, CKeloStoreDevice& device) {
  for (int kind = 0; kind < static_cast<int>(std::size(kFileKeys)); ++kind) {
    const CString path = CPramixPortFile::GetExportPath(kind, &device);
    if (!path.IsEmpty() && CFileHelpers::FileExists(path) && !ini.WriteString("Files", kFileKeys[kind], path))
      return false;
  }
  if (!WriteSections(ini, StorageOf(device.GetDeviceInformation(false, false).Get()), kInformationSections) ||
      !WriteSections(ini, StorageOf(device.GetProcessData().Get()), kProcessSections) ||
      !WriteSections(ini, StorageOf(device.GetClearing(false, false).Get()), kClearingSections))
    return false;
  const CKeloStorage fields = StorageOf(device.GetUserFields(false, false).Get());
  if (!fields.IsValid()) return true;
  for (ULONG id : fields.GetAllPropertyIds()) {
    if (id == CKeloStoreUserDefined::CAPTION) continue;
    CString section;
    // The precision pads to at least five digits and cuts none: id 12 gives UserField_00012, id
    // 100000 gives UserField_100000.
    section.Format("UserField_%.05lu", static_cast<unsigned long>(id));
    if (!WriteProperty(ini, section, fields, id)) return false;
  }
  return true;
}

// The text of a property, or nothing when it does not exist.
std::optional<CString> PropertyText(const CKeloStorage& storage, ULONG id) {
  if (!storage.IsValid()) return std::nullopt;
  const CKeloProperty property = storage.GetProperty(id, sofNoCreate);
  if (!property.IsValid()) return std::nullopt;
  return property.Build();
}

// A missing part is left out together with its separator, while an existing but empty part still
// gets one: "A", "" and "B" give "A -  - B". No separator is added while the text is still empty.
void AppendPart(CString& text, const std::optional<CString>& part) {
  if (!part) return;
  if (!text.IsEmpty()) text += " - ";
  text += *part;
}

// The record file's name without folder and extension.
CString RecordTitle(const CKeloStorage& record) {
  return CFileHelpers::GetFileTitle(CFileSystemHandler::GetInstance()->GetRecordFileName(record, false, 0));
}

}  // namespace

CString LinkIniValue(const CString& text) {
  CString value(text);
  // The pair goes first so that it becomes one blank; replacing the single characters first would
  // leave two.
  value.Replace("\r\n", " ");
  value.Replace('\r', ' ');
  value.Replace('\n', ' ');
  return value;
}

// Single characters are dropped before the dots are looked at, because dropping can bring dots
// together: ".:." becomes ".." and then nothing. A lone dot stays, so "01.02.24 10:00" becomes
// "01.02.24 1000". The result can be empty, which the caller has to test.
CString LinkFileName(const CString& text) {
  CString name;
  for (int i = 0; i < text.GetLength(); ++i) {
    // Where char is signed, a byte from 0x80 up would be negative without the cast and be dropped
    // as a control character.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) continue;
    switch (c) {
      case '*': case '?': case ':': case '\\': case '/': case '<': case '>': case '|': case '"':
        continue;
      default:
        name += static_cast<char>(c);
    }
  }
  while (name.Find("..") >= 0) name.Replace("..", "");
  return name;
}

CString LinkDescription(CKeloStoreDevice& device) {
  const CKeloStorage information = StorageOf(device.GetDeviceInformation(false, false).Get());
  const CKeloStorage process = StorageOf(device.GetProcessData().Get());
  CString description;
  AppendPart(description, PropertyText(information, kInfoDeviceName));
  AppendPart(description, PropertyText(information, kInfoCycleCounter));
  AppendPart(description, PropertyText(process, kProcessStart));
  AppendPart(description, PropertyText(process, kProcessEnd));
  AppendPart(description, PropertyText(process, kProcessCharge));
  return description;
}

bool CPramixPortFile::Notify(long kind, const CKeloStorage& record) {
  return kind != kLinkRecordWritten || Write(record);
}

bool CPramixPortFile::Write(const CKeloStorage& record) { return CKeloStoreRecord::IsKindOf(record); }

CString CPramixPortFile::GetLinkFolder() {
  CString folder = CFileSystemHandler::GetInstance()->GetFolder(CFileSystemHandler::kindLinkFolder);
  if (folder.IsEmpty()) return folder;
  if (folder[folder.GetLength() - 1] != kelo::corelib::kPathSeparator) folder += kelo::corelib::kPathSeparator;
  // A folder that cannot be created is answered like one that is not configured, so callers have
  // only the empty string to test.
  if (!CFileHelpers::CreateFolderPath(folder, false)) return CString();
  return folder;
}

CString CPramixPortFile::GetExportPath(int kind, CKeloStoreDevice* device) {
  return kelo::app::CKeloApp::___GetFilename(static_cast<kelo::app::CKeloApp::Folder_t>(kind), device);
}

bool CPramixPortFileIni::Write(const CKeloStorage& record) {
  if (!CPramixPortFile::Write(record)) return false;
  const CString folder = GetLinkFolder();
  if (folder.IsEmpty()) return true;
  CManagedObjectPtr<CKeloStoreDevice> device = CKeloStoreRecord(record).GetDevice();
  if (!device) return true;
  const CString base = folder + RecordTitle(record);
  // SetExtension changes its argument, so each name starts from its own copy of base: rec1 becomes
  // rec1.~~~ and rec1.ini.
  CString temporary(base);
  CFileHelpers::SetExtension(temporary, ".~~~");
  CString final_path(base);
  CFileHelpers::SetExtension(final_path, ".ini");
  std::error_code error;
  // A half-written file of an earlier attempt would lend this one its lines.
  fs::remove(fs::path(temporary.GetString()), error);
  // The CIni object lives only until the end of this statement, so it is gone before the rename.
  const bool written = WriteIniFile(CIni(temporary), *device);
  // The rename replaces the old file in one step: a reader sees the old
  // file or the new one, never a part.
  if (written) fs::rename(fs::path(temporary.GetString()), fs::path(final_path.GetString()), error);
  // A successful rename clears the error code, so a failed removal of the old temporary file does
  // not count once the new one is in place.
  if (!written || error) {
    std::error_code ignored;
    fs::remove(fs::path(temporary.GetString()), ignored);
    return false;
  }
  return true;
}

bool CPramixPortFileLink::Write(const CKeloStorage& record) {
  if (!CPramixPortFile::Write(record)) return false;
  const CString folder = GetLinkFolder();
  if (folder.IsEmpty()) return true;
  CManagedObjectPtr<CKeloStoreDevice> device = CKeloStoreRecord(record).GetDevice();
  if (!device) return true;
  const CString description = LinkDescription(*device);
  // A link without a name would be a file named by its extension alone.
  if (description.IsEmpty()) return true;
  // The description is tested before the title is added, since the title alone would give a name
  // even to a record without data. The title also keeps apart records with equal data but
  // different file names.
  CString name = description;
  AppendPart(name, RecordTitle(record));
  name = LinkFileName(name);
  const CString target = GetExportPath(kelo::app::CKeloApp::folderPdf, device.Get());
  if (name.IsEmpty() || target.IsEmpty()) return true;
  return CShortcut().Create(target, name, folder, LinkIniValue(description), nullptr, 0);
}

bool CPramixInterface::Notify(long kind, const CKeloStorage& record) {
  if (kind != kLinkRecordWritten) return true;
  bool all = true;
  // The call stands on the left of &&, so the ports after a failed one are still notified.
  for (const CManagedObjectPtr<CPramixPort>& port : ports_) all = port->Notify(kind, record) && all;
  return all;
}

void CPramixInterface::AddPort(CManagedObjectPtr<CPramixPort> port) {
  if (port) ports_.push_back(std::move(port));
}

// The two switches are independent and both default to off. A port whose own Init fails is left
// out, yet the answer stays true, so the other port works without it. The link port is added first
// and so notified first.
bool CPramixInterfaceFile::Init() {
  if (CProfileSettings::GetProfileInt(kLinkSection, "Enabled", 0) != 0) {
    CManagedObjectPtr<CPramixPort> port = MakeManagedAs<CPramixPort, CPramixPortFileLink>();
    if (port->Init()) AddPort(std::move(port));
  }
  if (CProfileSettings::GetProfileInt(kLinkSection, "EnabledIni", 0) != 0) {
    CManagedObjectPtr<CPramixPort> port = MakeManagedAs<CPramixPort, CPramixPortFileIni>();
    if (port->Init()) AddPort(std::move(port));
  }
  return true;
}

}  // namespace kelo::automation
