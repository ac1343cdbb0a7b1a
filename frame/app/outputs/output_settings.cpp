/*
 * Keeps output options in a storage and moves them between it, a settings page and a binary
 * profile record for each printer. Single options are read and set through the storage that
 * Options() finds; the printer calls first make one with defaults if none is held. A printer's
 * page fields go into the same profile section as its options record, but as separate named
 * values.
 */
#include "frame/app/outputs/output_settings.h"

#include <cstring>
#include <vector>

#include "frame/app/profile_settings.h"
#include "store/kelo_store_output.h"

namespace kelo::app {

using kelo::store::CKeloStoreOutputOptions;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

using kelo::exports::IExportGui;

namespace {

constexpr ULONG kTemporaryMode = 1;
constexpr DWORD kVersion1 = 1;
constexpr DWORD kVersion2 = 2;
// The order is the layout of a version 2 record: magic, version, then one integer per option, 9 *
// 4 = 36 bytes. Reordering or inserting an id here would misread records already saved under that
// version.
constexpr ULONG kOptions[] = {4, 5, 6, 7, 8, 9, 102};
constexpr const char* kExportValue = "Export";
constexpr const char* kPrinterSection = "Printer";
constexpr const char* kDefaultPrinter = "DefaultPrinter";

// A printer named "Office" gets the section "Printer\Office"; the default printer's name stands in
// "Printer" itself.
CString PrinterSection(const CString& device) { return CString(kPrinterSection) + "\\" + device; }

// Ties a flag in DeviceMode::fields to a profile name and a member, so that saving and loading run
// over the same table.
struct PageField {
  DWORD bit;
  const char* name;
  int DeviceMode::*value;
};
constexpr PageField kPageFields[] = {
    {DeviceMode::kOrientation, "Orientation", &DeviceMode::orientation},
    {DeviceMode::kPaperSize, "PaperSize", &DeviceMode::paper_size},
    {DeviceMode::kPaperLength, "PaperLength", &DeviceMode::paper_length},
    {DeviceMode::kPaperWidth, "PaperWidth", &DeviceMode::paper_width},
    {DeviceMode::kCopies, "Copies", &DeviceMode::copies},
    {DeviceMode::kPrintQuality, "PrintQuality", &DeviceMode::print_quality},
    {DeviceMode::kColor, "FieldColor", &DeviceMode::color},
    {DeviceMode::kDuplex, "FieldDuplex", &DeviceMode::duplex},
    {DeviceMode::kCollate, "Collate", &DeviceMode::collate},
};

// Reads the record's 32-bit little-endian integers one by one.
class Reader {
 public:
  // Holds a reference, so the vector must outlive the reader.
  explicit Reader(const std::vector<BYTE>& bytes) : bytes_(bytes) {}
  bool Next(DWORD& value) {
    // In a record of 10 bytes the third read stops here, as 8 + 4 > 10, and leaves value as it
    // was.
    if (at_ + 4 > bytes_.size()) return false;
    // The top byte is widened before its shift, because 128 or more shifted by 24 does not fit a
    // signed int.
    value = bytes_[at_] | bytes_[at_ + 1] << 8 | bytes_[at_ + 2] << 16 | static_cast<DWORD>(bytes_[at_ + 3]) << 24;
    at_ += 4;
    return true;
  }

 private:
  const std::vector<BYTE>& bytes_;
  std::size_t at_ = 0;
};

// Lowest byte first, as Reader expects: 258 becomes 2, 1, 0, 0.
void Append(std::vector<BYTE>& bytes, DWORD value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<BYTE>(value >> shift));
}

}  // namespace

CKeloStorage COutputSettings::Options() const {
  // The held storage is the options, or holds them as its child.
  if (CKeloStoreOutputOptions::IsKindOf(storage_)) return storage_;
  return storage_.GetStorage(CKeloStoreOutputOptions::GetClassId(), sofNoCreate);
}

bool COutputSettings::SetFrom(IDispatch* storage) {
  const CKeloStorage given(storage);
  CKeloStorage copy = CKeloStorage::CreateTemporary(kTemporaryMode);
  if (!given.IsValid() || !copy.IsValid() || !copy.AddCopyOf(given, true)) return false;
  // Taken over only once the copy has succeeded, so a failed call keeps the earlier options.
  storage_ = copy;
  return true;
}

bool COutputSettings::EnsureStorage() {
  if (storage_.IsValid()) return true;
  CKeloStorage made = CKeloStorage::CreateTemporary(kTemporaryMode);
  if (!made.IsValid() || !made.SetClass(CKeloStoreOutputOptions::GetClassId())) return false;
  CKeloStoreOutputOptions(made).SetDefaults();
  storage_ = made;
  return true;
}

bool COutputSettings::GetOption(ULONG id) const { return CKeloStoreOutputOptions(Options()).GetOption(id); }

void COutputSettings::SetOption(ULONG id, bool on) { CKeloStoreOutputOptions(Options()).SetOption(id, on); }

bool COutputSettings::LoadIntoPage(IUnknown* page) {
  CComPtr<IExportGui> gui;
  if (!page || FAILED(page->QueryInterface(IExportGui::kIid, reinterpret_cast<void**>(&gui))) || !gui) return false;
  return SUCCEEDED(gui->LoadSettings(storage_.GetDispatch()));
}

bool COutputSettings::SaveFromPage(IUnknown* page) {
  CComPtr<IExportGui> gui;
  if (!page || FAILED(page->QueryInterface(IExportGui::kIid, reinterpret_cast<void**>(&gui))) || !gui) return false;
  return SUCCEEDED(gui->SaveSettings(storage_.GetDispatch()));
}

// The storage is made before the profile is read, so a printer without a record answers false but
// leaves defaults or the earlier options in place.
bool COutputSettings::LoadForPrinter(const DeviceMode& mode) {
  if (!EnsureStorage()) return false;
  const std::vector<BYTE> record = CProfileSettings::GetProfileBinary(PrinterSection(mode.device_name), kExportValue);
  if (record.empty()) return false;
  Reader reader(record);
  DWORD magic = 0;
  DWORD version = 0;
  if (!reader.Next(magic) || magic != kMagic || !reader.Next(version)) return false;
  DWORD value = 0;
  if (version == kVersion2) {
    for (ULONG option : kOptions) {
      if (!reader.Next(value)) return false;
      SetOption(option, value != 0);
    }
    return true;
  }
  if (version != kVersion1) return false;
  // Version 1 kept option 8 at position 3 and option 102 at position 6.
  if (!reader.Next(value) || !reader.Next(value)) return false;
  SetOption(8, value != 0);
  // Positions count from 0 with magic and version included: two reads reached 3, three more reach
  // 6. The values passed over are dropped, and their options stay unchanged.
  if (!reader.Next(value) || !reader.Next(value) || !reader.Next(value)) return false;
  SetOption(102, value != 0);
  return true;
}

bool COutputSettings::SaveForPrinter(const DeviceMode& mode) {
  if (!EnsureStorage()) return false;
  std::vector<BYTE> record;
  record.reserve(1024);
  Append(record, kMagic);
  // Saving writes the current version, so a version 1 record is replaced at the printer's next
  // save.
  Append(record, kVersion2);
  for (ULONG option : kOptions) Append(record, GetOption(option) ? 1 : 0);
  return CProfileSettings::WriteProfileBinary(PrinterSection(mode.device_name), kExportValue, record);
}

CString CPrinterSettings::GetDefaultPrinter() {
  return CProfileSettings::GetProfileString(kPrinterSection, kDefaultPrinter, "");
}

bool CPrinterSettings::SaveDevMode(const DeviceMode& mode) {
  bool written = CProfileSettings::WriteProfileString(kPrinterSection, kDefaultPrinter, mode.device_name);
  const CString section = PrinterSection(mode.device_name);
  // The write stands before "&& written", so one failed field does not keep the later ones from
  // being written, yet the result stays false.
  for (const PageField& field : kPageFields)
    if (mode.fields & field.bit) written = CProfileSettings::WriteProfileInt(section, field.name, mode.*field.value) && written;
  return written;
}

// The caller sets device_name and fields first. Each member's present value serves as the default,
// so a field without a profile entry keeps it.
void CPrinterSettings::LoadDevMode(DeviceMode& mode) {
  const CString section = PrinterSection(mode.device_name);
  for (const PageField& field : kPageFields)
    if (mode.fields & field.bit) mode.*field.value = CProfileSettings::GetProfileInt(section, field.name, mode.*field.value);
}

}  // namespace kelo::app
