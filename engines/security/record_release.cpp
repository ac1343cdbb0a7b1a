/*
 * Writes who released a subject and when into its clearing section, and for a record then sets
 * flags on the whole device tree. Release picks the branch by the kind of the subject; the two
 * file kinds get the clearing alone, without defaults or freezing. Freeze calls itself for each
 * child storage. The order matters: the release is written before the device is frozen, so a
 * failed write leaves the flags untouched.
 */
#include "engines/security/record_release.h"

#include <vector>

#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "record_format/section_table.h"
#include "store/kelo_store_clearing.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_file_routine_test.h"
#include "store/kelo_store_file_service_notes.h"
#include "store/kelo_store_record.h"

namespace kelo::security {

using kelo::store::CKeloStoreClearing;
using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreFileRoutineTest;
using kelo::store::CKeloStoreFileServiceNote;
using kelo::store::CKeloStoreRecord;
using kelo::storage::spfReadOnly;
using kelo::storage::spfVolatile;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloPropertyEnumerator;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;

using kelo::record_format::Section;
using kelo::record_format::SectionClass;

namespace {

// Properties that never freeze: colour and visibility.
bool IsDisplaySetting(const CKeloStorage& storage, ULONG id) {
  if (storage.IsClass(SectionClass(Section::Sensor))) return id == 16 || id == 17;
  if (storage.IsClass(SectionClass(Section::Evaluation))) return id == 11 || id == 12;
  return false;
}

// Takes null, so callers can pass on a clearing that could not be opened. The time is written only
// after the name was.
bool WriteRelease(CKeloStoreClearing* clearing, const CString& name, const COleDateTime& when) {
  return clearing != nullptr && clearing->SetReleasedBy(name.GetString(), false) &&
         clearing->SetReleasedAt(when, false);
}

}  // namespace

bool Freeze(const CKeloStorage& storage, bool frozen) {
  // Collected first: changing flags while enumerating is not safe.
  std::vector<CKeloProperty> properties;
  CKeloPropertyEnumerator all(storage.GetPropertyEnumerator());
  for (CKeloProperty property = all.GetFirst(); property.IsValid(); property = all.GetNext())
    properties.push_back(property);
  for (const CKeloProperty& property : properties) {
    const bool freeze = frozen && !IsDisplaySetting(storage, property.GetId());
    // Flags are added and none is taken away: a property that is already read-only keeps that flag
    // when it gets spfVolatile. The first failure ends the walk and leaves the flags set so far.
    if (!property.SetFlags(property.GetFlags() | (freeze ? spfReadOnly : spfVolatile))) return false;
  }
  std::vector<CKeloStorage> children;
  CKeloStorageEnumerator below(storage.GetStorageEnumerator());
  for (CKeloStorage child = below.GetFirst(); child.IsValid(); child = below.GetNext()) children.push_back(child);
  // Once false, frozen stays false for the whole subtree: below a Display section each property
  // becomes volatile, whatever class its storage has.
  for (const CKeloStorage& child : children)
    if (!Freeze(child, frozen && !child.IsClass(SectionClass(Section::Display)))) return false;
  return true;
}

bool Release(const CKeloStorage& subject, const CString& name, const COleDateTime& when) {
  if (name.IsEmpty() || !subject.IsValid()) return false;
  if (CKeloStoreRecord::IsKindOf(subject)) {
    CKeloStoreRecord record(subject);
    CManagedObjectPtr<CKeloStoreDevice> device = record.GetDevice();
    if (!device) return false;
    CManagedObjectPtr<CKeloStoreClearing> clearing = device->GetClearing(true, false);
    // SetDefaults runs before the name and time are written, so that it cannot reset them.
    if (!clearing || !clearing->SetDefaults(CKeloStoreClearing::TYPE_RECORD) ||
        !WriteRelease(clearing.Get(), name, when))
      return false;
    return Freeze(device->GetStorage(), true);
  }
  if (CKeloStoreFileRoutineTest::IsKindOf(subject)) {
    CKeloStoreFileRoutineTest file(subject);
    CManagedObjectPtr<CKeloStoreClearing> clearing = file.GetClearing(true, false);
    return WriteRelease(clearing.Get(), name, when);
  }
  if (CKeloStoreFileServiceNote::IsKindOf(subject)) {
    CKeloStoreFileServiceNote file(subject);
    CManagedObjectPtr<CKeloStoreClearing> clearing = file.OpenClearing(true, false);
    return WriteRelease(clearing.Get(), name, when);
  }
  return false;
}

}  // namespace kelo::security
