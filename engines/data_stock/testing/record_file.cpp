/*
 * Builds a record file as nested storages: a root of the record class, a device section below it,
 * and the information and process data sections below that. A released record gets a clearing
 * section as well. WriteRecordFile makes the sections through Section, sets their properties and
 * commits the root last, so true means that each of these steps succeeded.
 */
#include "engines/data_stock/testing/record_file.h"

#include <system_error>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "store/kelo_store_clearing.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_process_data.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreClearing;
using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreProcessData;
using kelo::store::CKeloStoreRecord;

namespace kelo::data_stock::testing {

using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;

namespace {

// A section whose class could not be set comes back as an invalid storage, so one IsValid check
// covers both steps.
CKeloStorage Section(const CKeloStorage& parent, LPCSTR name, LPCSTR class_id) {
  CKeloStorage section = parent.CreateStorage(name);
  return section.SetClass(class_id) ? section : CKeloStorage();
}

}  // namespace

bool WriteRecordFile(const std::filesystem::path& path, const RecordFile& record) {
  namespace rf = kelo::record_format;
  std::error_code error;
  // The error overload does not throw, and its result is not looked at: what counts is whether the
  // file can be created next.
  std::filesystem::create_directories(path.parent_path(), error);
  CKeloStorage root = CKeloStorage::CreateFile(path.string().c_str(), smfSingleWriter);
  if (!root.IsValid() || !root.SetClass(CKeloStoreRecord::GetClassId())) return false;
  const CKeloStorage device = Section(root, CKeloStoreDevice::GetStorageName(), CKeloStoreDevice::GetClassId());
  const CKeloStorage information =
      Section(device, CKeloStoreDeviceInformation::GetStorageName(), CKeloStoreDeviceInformation::GetClassId());
  const CKeloStorage data =
      Section(device, CKeloStoreProcessData::GetStorageName(), CKeloStoreProcessData::GetClassId());
  if (!information.IsValid() || !data.IsValid()) return false;
  bool written = information.GetProperty(rf::information::kDeviceName.id).SetValueString(record.device, false, true) &&
                 data.GetProperty(rf::process_data::kStart.id).SetValueDouble(record.begin, VT_DATE, false, true) &&
                 data.GetProperty(rf::process_data::kEnd.id).SetValueDouble(record.end, VT_DATE, false, true) &&
                 data.GetProperty(rf::process_data::kProgramName.id).SetValueString(record.program, false, true);
  // A record that is not released has no clearing section at all, rather than one with an empty
  // date.
  if (written && record.released) {
    const CKeloStorage clearing =
        Section(device, CKeloStoreClearing::GetStorageName(), CKeloStoreClearing::GetClassId());
    // The release lies 0.01 days, 14 minutes and 24 seconds, after the end: a cycle ending at
    // 41353.375 (09:00) is released at 41353.385 (09:14:24).
    written = clearing.IsValid() && clearing.GetProperty(CKeloStoreClearing::RELEASED_AT)
                                        .SetValueDouble(record.end + 0.01, VT_DATE, false, true);
  }
  return written && root.Commit();
}

}  // namespace kelo::data_stock::testing
