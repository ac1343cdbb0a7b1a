// A device description: in the list of configured devices and, copied, in
// every record the device wrote. Its sections are opened by their classes.
#pragma once

#include "platform/base/guid.h"
#include "record_format/device.h"
#include "store/kelo_store.h"

namespace kelo::store {

// Forward declarations are enough for the return types below; a caller that uses a returned
// section must include that section's own header.
class CKeloStoreDeviceInformation;
class CKeloStoreProcessData;
class CKeloStoreClearing;
class CKeloStoreUserFields;
class CKeloStoreRoutineTest;
class CKeloStoreOutput;
class CKeloStoreReport;
class CKeloStoreCalculatedValues;
class CKeloStoreDeviceComponents;
class CKeloStoreDeviceConnection;
class CKeloStoreServiceNotes;
class CKeloStoreCounters;
class CKeloStoreSensors;
class CKeloStoreStages;
class CKeloStoreStatistics;

// Wraps one device node. Setters address a property by the ids below, getters by the matching
// field definition, and the section getters return managed pointers to separate wrappers around
// the child nodes.
class CKeloStoreDevice : public CKeloStore {
 public:
  enum Property : ULONG {
    // The ids are taken from the field definitions, so the setters here and the reads in the
    // source file reach the same property.
    DEVICE_GUID = kelo::record_format::device::kDeviceGuid.id,
    FOLDER_GUID = kelo::record_format::device::kFolderGuid.id,
    VALUE_6 = kelo::record_format::device::kValue6.id,
  };

  CKeloStoreDevice() = default;
  // Makes no class test itself, unlike the certificate's constructor; a caller unsure of the
  // storage asks IsKindOf first.
  explicit CKeloStoreDevice(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  CString GetDeviceGuid() const;
  // Stores the text as given, with no check that it is a GUID.
  bool SetDeviceGuid(LPCSTR text, bool notify) { return SetPropertyText(DEVICE_GUID, text, notify); }
  CString GetFolderGuid() const;
  // True when the stored text parses as a GUID.
  bool GetFolderGuid(GUID& guid) const;
  // Unchecked as well: text that is no GUID can be stored, and then the GUID overload of
  // GetFolderGuid returns false while the text overload still returns it.
  bool SetFolderGuid(LPCSTR text, bool notify) { return SetPropertyText(FOLDER_GUID, text, notify); }
  bool SetFolderGuid(const GUID& guid, bool notify);
  // Replaces whatever folder GUID is stored; it does not look for an existing one first.
  bool NewFolderGuid(bool notify);
  ULONG GetValue6() const;
  bool SetValue6(ULONG value, bool notify) { return SetPropertyNumber(VALUE_6, value, notify); }

  // In these getters create and notify are handed on unchanged to the base-class helper.
  kelo::corelib::CManagedObjectPtr<CKeloStoreDeviceInformation> GetDeviceInformation(bool create, bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreCalculatedValues> GetCalculatedValues(bool create, bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreDeviceComponents> GetComponents(bool create, bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreClearing> GetClearing(bool create, bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreDeviceConnection> GetConnection(bool create, bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreUserFields> GetUserFields(bool create, bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreRoutineTest> GetRoutineTest(bool create, bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreOutput> GetOutput(bool create, bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreServiceNotes> GetServiceNotes(bool create, bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreCounters> GetCounters(bool create, bool notify);
  // Found by class only, never created.
  kelo::corelib::CManagedObjectPtr<CKeloStoreProcessData> GetProcessData();
  kelo::corelib::CManagedObjectPtr<CKeloStoreSensors> GetSensors();
  kelo::corelib::CManagedObjectPtr<CKeloStoreStages> GetStages();
  kelo::corelib::CManagedObjectPtr<CKeloStoreStatistics> GetStatistics();
  kelo::corelib::CManagedObjectPtr<CKeloStoreReport> GetReport();
};

}  // namespace kelo::store
