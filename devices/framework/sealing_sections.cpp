/*
 * Creates the settings sections of a sealer below a device storage: the limits, with an optional
 * nested section for the temperature difference, and the miscellaneous values. WriteSection
 * creates the storage, wraps it in its store class and calls Initialise, which fills the
 * properties through Write. Write looks up captions, formats and masks by the section's class id
 * and the property number, so the class has to be right when the section is created. Numbers go in
 * unforced, as starting values that give way to stored ones.
 */
#include "devices/framework/sealing_sections.h"

#include "record_format/section_table.h"
#include "devices/framework/describe.h"
#include "store/kelo_store_manager.h"

namespace kelo::devices {

using kelo::store::STORE_TEXT_CAPTION;
using kelo::store::STORE_TEXT_FORMAT;
using kelo::store::STORE_TEXT_MASK;
using kelo::storage::spcEdit;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spdTitle;
using kelo::storage::spdUser;
using kelo::storage::sptNumber;
using kelo::storage::sptTime;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

using kelo::store::FindModuleStringId;
using kelo::record_format::Section;
using kelo::record_format::SectionClass;
using kelo::record_format::SectionName;

namespace {

// Has spdUser and no spdDevice, so it differs from the constant of the same name used for the
// measurement entries.
constexpr ULONG kShown = spdRecord | spdPrint | spdUser;
// Used to create the section, to check it in the constructor and, read back from the storage, to
// find its texts. The store manager's rows must carry the same id.
constexpr LPCSTR kTemperatureClass = "{8AE6D345-C321-4275-812B-AB0F553FDE81}";

// A property described from the store manager's rows of its section.
bool Write(const CKeloStorage& section, ULONG id, ULONG display, ULONG control, ULONG type, const ULONG* value) {
  CKeloProperty property = section.CreateProperty(id);
  if (!property.IsValid()) return false;
  // Kept in a named variable because classId points into its buffer and is used for up to three
  // lookups below.
  const CString sectionClass = section.GetClass();
  LPCSTR classId = sectionClass.GetString();
  const LONG key = static_cast<LONG>(id);
  PropertyLook look{.name = FindModuleStringId(classId, key, STORE_TEXT_CAPTION), .display = display};
  // kUnset as control means a caption only: type, format and mask are then left at the defaults of
  // the look and not looked up.
  if (control != kUnset) {
    look.control = control;
    look.type = type;
    look.format = FindModuleStringId(classId, key, STORE_TEXT_FORMAT);
    look.mask = FindModuleStringId(classId, key, STORE_TEXT_MASK);
  }
  Describe(property, look);
  // A null value leaves the property described but without a value, and counts as success.
  // Otherwise the last false, the force argument, keeps a number that is already stored.
  return value == nullptr || property.SetValueULong(*value, false, false);
}

bool Caption(const CKeloStorage& section) {
  return Write(section, 3, spdTitle | kShown, kUnset, kUnset, nullptr);
}

}  // namespace

// A storage of another class isn't attached, so the object stays invalid and Initialise answers
// false without writing.
CKeloStoreSealingLimits::CKeloStoreSealingLimits(const CKeloStorage& storage) {
  if (IsOfClass(storage, GetClassId())) Attach(storage);
}
LPCSTR CKeloStoreSealingLimits::GetClassId() { return SectionClass(Section::SealLimits); }
LPCSTR CKeloStoreSealingLimits::GetStorageName() { return SectionName(Section::SealLimits); }
bool CKeloStoreSealingLimits::Initialise() { return IsValid() && Caption(storage_); }

// Flags 1 creates the limits section with its caption and, inside it, "LimitTemperature". Flags 2
// would create the limits section with the caption alone, since no other bit is tested.
bool CKeloStoreSealingLimits::WriteSection(const CKeloStorage& device, ULONG flags) {
  if (flags == 0 || !device.IsValid()) return false;
  CKeloStorage section = CreateSection(device, GetStorageName(), GetClassId());
  if (!section.IsValid()) return false;
  bool result = CKeloStoreSealingLimits(section).Initialise();
  if (flags & kTemperatureDifference) CKeloStoreSealingLimitsTemperatureDifference::WriteSection(section);
  return result;
}

CKeloStoreSealingLimitsTemperatureDifference::CKeloStoreSealingLimitsTemperatureDifference(const CKeloStorage& storage) {
  if (IsOfClass(storage, GetClassId())) Attach(storage);
}
LPCSTR CKeloStoreSealingLimitsTemperatureDifference::GetClassId() { return kTemperatureClass; }
LPCSTR CKeloStoreSealingLimitsTemperatureDifference::GetStorageName() { return "LimitTemperature"; }

// Expects the limits section, not the device: the new storage is nested in it, so the limits have
// to be created first.
bool CKeloStoreSealingLimitsTemperatureDifference::WriteSection(const CKeloStorage& limits) {
  CKeloStorage section = CreateSection(limits, GetStorageName(), GetClassId());
  return section.IsValid() && CKeloStoreSealingLimitsTemperatureDifference(section).Initialise();
}

bool CKeloStoreSealingLimitsTemperatureDifference::Initialise() {
  if (!IsValid()) return false;
  // Starting value of property 4; a stored one wins over it.
  const ULONG kDifference = 5;
  // Both are written even when the caption fails.
  bool captioned = Caption(storage_);
  bool written = Write(storage_, 4, kShown, spcEdit, sptNumber, &kDifference);
  return captioned && written;
}

CKeloStoreSealingMiscellaneous::CKeloStoreSealingMiscellaneous(const CKeloStorage& storage) {
  if (IsOfClass(storage, GetClassId())) Attach(storage);
}
LPCSTR CKeloStoreSealingMiscellaneous::GetClassId() { return SectionClass(Section::SealMisc); }
LPCSTR CKeloStoreSealingMiscellaneous::GetStorageName() { return SectionName(Section::SealMisc); }

bool CKeloStoreSealingMiscellaneous::WriteSection(const CKeloStorage& device) {
  if (!device.IsValid()) return false;
  CKeloStorage section = CreateSection(device, GetStorageName(), GetClassId());
  return section.IsValid() && CKeloStoreSealingMiscellaneous(section).Initialise();
}

bool CKeloStoreSealingMiscellaneous::Initialise() {
  if (!IsValid()) return false;
  const ULONG kOperations = 40;
  // The three results are gathered before they are combined. Joined directly with &&, a failed
  // caption would keep the two properties after it from being written.
  bool caption = Caption(storage_);
  bool operations = Write(storage_, 4, kShown, spcEdit, sptNumber, &kOperations);
  // No starting value is given for the time, so just its look is set up.
  bool latest = Write(storage_, 5, kShown, spcEdit, sptTime, nullptr);
  return caption && operations && latest;
}

}  // namespace kelo::devices
