#include "store/kelo_store_output.h"

#include "record_format/section_table.h"
#include "store/kelo_store_property_factory.h"

namespace kelo::store {

using kelo::record_format::Section;
using kelo::record_format::SectionClass;
using kelo::record_format::SectionName;
using kelo::storage::spdDevice;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CManagedObjectPtr;

namespace {

constexpr ULONG kOptions[] = {
    CKeloStoreOutputOptions::CHART,       CKeloStoreOutputOptions::REPORT,          CKeloStoreOutputOptions::PROTOCOLS,
    CKeloStoreOutputOptions::USER_FIELDS, CKeloStoreOutputOptions::MEASURED_VALUES, CKeloStoreOutputOptions::INFORMATION,
    CKeloStoreOutputOptions::COLOUR,
};

bool OptionOf(const CKeloStore& store, ULONG id) {
  CKeloProperty option = store.GetProperty(id);
  return option.IsValid() && option.GetValueULong() != 0;
}

void SetOptionOf(const CKeloStore& store, ULONG id, bool on) {
  CKeloProperty option = store.GetProperty(id);
  if (option.IsValid()) option.SetValueULong(on ? 1 : 0, false, true);
}

}  // namespace

LPCSTR CKeloStoreOutput::GetClassId() { return SectionClass(Section::Output); }
LPCSTR CKeloStoreOutput::GetStorageName() { return SectionName(Section::Output); }

bool CKeloStoreOutput::SetDefaults() {
  CKeloStorePropertyFactory factory(storage_);
  factory.AddCaption(spdDevice, 0, CKeloStoreOutputOptions::CAPTION);
  return true;
}

CManagedObjectPtr<CKeloStoreOutputOptionsHardcopy> CKeloStoreOutput::GetHardcopy(bool create, bool notify) {
  return OpenChildStore<CKeloStoreOutputOptionsHardcopy>(create, notify);
}

CManagedObjectPtr<CKeloStoreOutputOptionsPdf> CKeloStoreOutput::GetPdf(bool create, bool notify) {
  return OpenChildStore<CKeloStoreOutputOptionsPdf>(create, notify);
}

CManagedObjectPtr<CKeloStoreOutputOptionsKeloLabel> CKeloStoreOutput::GetLabelPrint(bool create, bool notify) {
  return OpenChildStore<CKeloStoreOutputOptionsKeloLabel>(create, notify);
}

LPCSTR CKeloStoreOutputOptions::GetClassId() { return SectionClass(Section::OutputOptions); }

bool CKeloStoreOutputOptions::SetDefaults() {
  CKeloStorePropertyFactory factory(storage_);
  const ULONG display = display_base_ | spdDevice;
  factory.AddCaption(display, 0, CAPTION);
  for (ULONG id : kOptions) factory.AddBoolean(id, true, display, 0, 0);
  return true;
}

bool CKeloStoreOutputOptions::GetOption(ULONG id) const { return OptionOf(*this, id); }
void CKeloStoreOutputOptions::SetOption(ULONG id, bool on) { SetOptionOf(*this, id, on); }

LPCSTR CKeloStoreOutputOptionsHardcopy::GetClassId() { return SectionClass(Section::OutputOptionsHardcopy); }
LPCSTR CKeloStoreOutputOptionsHardcopy::GetStorageName() { return SectionName(Section::OutputOptionsHardcopy); }
LPCSTR CKeloStoreOutputOptionsPdf::GetClassId() { return SectionClass(Section::OutputOptionsPdf); }
LPCSTR CKeloStoreOutputOptionsPdf::GetStorageName() { return SectionName(Section::OutputOptionsPdf); }
LPCSTR CKeloStoreOutputOptionsKeloLabel::GetClassId() { return SectionClass(Section::OutputOptionsLabel); }
LPCSTR CKeloStoreOutputOptionsKeloLabel::GetStorageName() { return SectionName(Section::OutputOptionsLabel); }

bool CKeloStoreOutputOptionsKeloLabel::SetDefaults() {
  CKeloStorePropertyFactory factory(storage_);
  factory.AddCaption(spdDevice, 0, CAPTION);
  factory.AddBoolean(LABELS, true, spdDevice, 0, 0);
  return true;
}

bool CKeloStoreOutputOptionsKeloLabel::GetLabels() const { return OptionOf(*this, LABELS); }
void CKeloStoreOutputOptionsKeloLabel::SetLabels(bool on) { SetOptionOf(*this, LABELS, on); }

}  // namespace kelo::store
