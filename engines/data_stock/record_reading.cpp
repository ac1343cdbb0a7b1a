/*
 * Reads calendar entries out of stored records. EntryOfRecord gathers path, device, program, dates
 * and state from one record and gives nullopt if an essential part is missing. EntriesOfFolder
 * walks a folder with its subfolders and applies it to each record file, so a rebuilt row is
 * derived in the same way as one handed in singly.
 */
#include "engines/data_stock/record_reading.h"

#include <filesystem>
#include <system_error>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/text/code_page.h"
#include "store/kelo_store_clearing.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_process_data.h"
#include "store/kelo_store_record.h"

namespace kelo::data_stock {

using kelo::store::CKeloStoreClearing;
using kelo::storage::smfSingleReader;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreProcessData;
using kelo::store::CKeloStoreRecord;
namespace {

constexpr const char* kRecordExtension = ".vsf";

// The store's texts are ANSI, while the entries hold UTF-8.
std::string Utf8(const CString& text) { return text::AnsiToUtf8(text.str()); }

// The path of the file the storage lives in.
std::string FileOf(const CKeloStorage& storage) {
  // A record may lie inside another storage. Climbing until there is no valid parent ends at the
  // outermost one, whose path is the key of the entry; a storage without a parent is its own top.
  CKeloStorage top = storage;
  for (CKeloStorage parent = storage.GetParent(); parent.IsValid(); parent = parent.GetParent()) top = parent;
  return Utf8(top.GetPath());
}

bool IsReleased(CKeloStoreDevice& device) {
  // A record without clearing data simply counts as not released.
  CManagedObjectPtr<CKeloStoreClearing> clearing = device.GetClearing(false, false);
  if (!clearing) return false;
  // Opened without creating it, so that asking does not add the property to the record. Its mere
  // presence is not enough, it must hold a value.
  const CKeloProperty released_at = clearing->GetStorage().GetProperty(CKeloStoreClearing::RELEASED_AT, sofNoCreate);
  return released_at.IsValid() && released_at.HasValue();
}

// A DATE of 0 is midnight on 30 December 1899, the value of a date that was not set.
bool IsDate(const COleDateTime& date) { return date.GetStatus() == COleDateTime::valid && DATE(date) != 0; }

}  // namespace

std::optional<CalendarEntry> EntryOfRecord(const CKeloStorage& record) {
  if (!record.IsValid()) return std::nullopt;
  CManagedObjectPtr<CKeloStoreDevice> device = CKeloStoreRecord(record).GetDevice();
  if (!device) return std::nullopt;
  CManagedObjectPtr<CKeloStoreProcessData> process = device->GetProcessData();
  if (!process) return std::nullopt;
  const COleDateTime begin = process->GetStartDateTime(true);
  const COleDateTime end = process->GetEndDateTime(true);
  // Without both dates the record cannot be placed in the calendar, so it gets no entry.
  if (!IsDate(begin) || !IsDate(end)) return std::nullopt;
  CalendarEntry entry;
  entry.path = FileOf(record);
  if (entry.path.empty()) return std::nullopt;
  // The device information is optional: without it the device stays empty and CaptionOf shows the
  // program alone.
  if (CManagedObjectPtr<CKeloStoreDeviceInformation> information = device->GetDeviceInformation(false, false))
    entry.device = Utf8(information->GetDeviceName());
  entry.program = Utf8(process->GetProgramName());
  // A begin of 41352.50 with an end of 41352.48 is kept as 41352.50 for both.
  entry.begin = DATE(begin);
  // A clock that went back must not give an entry that ends before it begins.
  entry.end = std::max(DATE(begin), DATE(end));
  entry.state = IsReleased(*device) ? RecordState::kReleased : RecordState::kRecorded;
  return entry;
}

std::vector<CalendarEntry> EntriesOfFolder(const std::string& folder) {
  std::vector<CalendarEntry> entries;
  std::error_code error;
  namespace fs = std::filesystem;
  fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied, error);
  for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
    // An error on a single file only skips that file, since the increment that follows sets the
    // error code anew.
    if (!walk->is_regular_file(error) || walk->path().extension() != kRecordExtension) continue;
    const CKeloStorage file = CKeloStorage::OpenFile(walk->path().string().c_str(), smfSingleReader);
    // A file that could not be opened gives an invalid storage, which EntryOfRecord answers with
    // nullopt, so it is passed over.
    if (std::optional<CalendarEntry> entry = EntryOfRecord(file)) entries.push_back(*std::move(entry));
  }
  return entries;
}

}  // namespace kelo::data_stock
