/*
 * Gives access to a device node: its identifying properties and its child sections. Reads of the
 * properties go through the field definitions in record_format, and the folder GUID can also be
 * read and written in binary form, with conversion to and from text done here. Section getters
 * pass straight to one of three base-class templates, which differ in how a section is looked up
 * or made. The section headers are included here because the class header only forward-declares
 * those types.
 */
#include "store/kelo_store_device.h"

#include "platform/com/guid_text.h"
#include "record_format/section_table.h"
#include "store/kelo_store_calculated_values.h"
#include "store/kelo_store_clearing.h"
#include "store/kelo_store_counters.h"
#include "store/kelo_store_device_connection.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_output.h"
#include "store/kelo_store_process_data.h"
#include "store/kelo_store_report.h"
#include "store/kelo_store_sensors.h"
#include "store/kelo_store_service_notes.h"
#include "store/kelo_store_stages.h"
#include "store/kelo_store_user_defined.h"

namespace kelo::store {

using kelo::corelib::CManagedObjectPtr;

namespace device = kelo::record_format::device;

LPCSTR CKeloStoreDevice::GetClassId() { return kelo::record_format::SectionClass(device::kSection); }
LPCSTR CKeloStoreDevice::GetStorageName() { return kelo::record_format::SectionName(device::kSection); }

CString CKeloStoreDevice::GetDeviceGuid() const { return kelo::record_format::Read(storage_, device::kDeviceGuid); }
CString CKeloStoreDevice::GetFolderGuid() const { return kelo::record_format::Read(storage_, device::kFolderGuid); }
ULONG CKeloStoreDevice::GetValue6() const { return kelo::record_format::Read(storage_, device::kValue6); }

bool CKeloStoreDevice::GetFolderGuid(GUID& guid) const {
  const CString text = GetFolderGuid();
  if (text.IsEmpty()) return false;
  GUID parsed{};
  // Parses into a local, so the caller's guid keeps its old value when the text is empty or
  // malformed.
  if (FAILED(CLSIDFromString(CComBSTR(text.GetString()), &parsed))) return false;
  guid = parsed;
  return true;
}

bool CKeloStoreDevice::SetFolderGuid(const GUID& guid, bool notify) {
  OLECHAR text[64] = {};
  // The braced text takes 38 characters and a terminator, so 39 of the 64 places are used; 0 would
  // mean that the buffer was too small.
  if (StringFromGUID2(guid, text, 64) == 0) return false;
  // The CString converts to LPCSTR and so reaches the text overload, which does the actual write.
  return SetFolderGuid(CString(text), notify);
}

bool CKeloStoreDevice::NewFolderGuid(bool notify) {
  GUID guid{};
  // A failed creation returns before anything is written, so the stored folder GUID stays as it
  // was.
  if (FAILED(CoCreateGuid(&guid))) return false;
  return SetFolderGuid(guid, notify);
}

CManagedObjectPtr<CKeloStoreDeviceInformation> CKeloStoreDevice::GetDeviceInformation(bool create, bool notify) {
  return GetChildStore<CKeloStoreDeviceInformation>(create, notify);
}

CManagedObjectPtr<CKeloStoreCalculatedValues> CKeloStoreDevice::GetCalculatedValues(bool create, bool notify) {
  return GetChildStore<CKeloStoreCalculatedValues>(create, notify);
}

CManagedObjectPtr<CKeloStoreDeviceComponents> CKeloStoreDevice::GetComponents(bool create, bool notify) {
  return GetChildStore<CKeloStoreDeviceComponents>(create, notify);
}

CManagedObjectPtr<CKeloStoreClearing> CKeloStoreDevice::GetClearing(bool create, bool notify) {
  return GetChildStore<CKeloStoreClearing>(create, notify);
}

CManagedObjectPtr<CKeloStoreDeviceConnection> CKeloStoreDevice::GetConnection(bool create, bool notify) {
  return GetChildStore<CKeloStoreDeviceConnection>(create, notify);
}

CManagedObjectPtr<CKeloStoreUserFields> CKeloStoreDevice::GetUserFields(bool create, bool notify) {
  // This getter and the four after it use OpenChildStore, the five before it GetChildStore. Both
  // take the same arguments, so a swapped helper would still compile.
  return OpenChildStore<CKeloStoreUserFields>(create, notify);
}

CManagedObjectPtr<CKeloStoreRoutineTest> CKeloStoreDevice::GetRoutineTest(bool create, bool notify) {
  return OpenChildStore<CKeloStoreRoutineTest>(create, notify);
}

CManagedObjectPtr<CKeloStoreOutput> CKeloStoreDevice::GetOutput(bool create, bool notify) {
  return OpenChildStore<CKeloStoreOutput>(create, notify);
}

CManagedObjectPtr<CKeloStoreServiceNotes> CKeloStoreDevice::GetServiceNotes(bool create, bool notify) {
  return OpenChildStore<CKeloStoreServiceNotes>(create, notify);
}

CManagedObjectPtr<CKeloStoreCounters> CKeloStoreDevice::GetCounters(bool create, bool notify) {
  return OpenChildStore<CKeloStoreCounters>(create, notify);
}

CManagedObjectPtr<CKeloStoreProcessData> CKeloStoreDevice::GetProcessData() {
  return FindChildStore<CKeloStoreProcessData>();
}

CManagedObjectPtr<CKeloStoreSensors> CKeloStoreDevice::GetSensors() { return FindChildStore<CKeloStoreSensors>(); }

CManagedObjectPtr<CKeloStoreStages> CKeloStoreDevice::GetStages() { return FindChildStore<CKeloStoreStages>(); }

CManagedObjectPtr<CKeloStoreStatistics> CKeloStoreDevice::GetStatistics() {
  return FindChildStore<CKeloStoreStatistics>();
}

CManagedObjectPtr<CKeloStoreReport> CKeloStoreDevice::GetReport() { return FindChildStore<CKeloStoreReport>(); }

}  // namespace kelo::store
