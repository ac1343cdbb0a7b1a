// The information section "0000.Information": the description a model
// fills, written through the base's layout of each entry.
#include "record_format/section_table.h"
#include "devices/framework/describe.h"
#include "devices/framework/device_base.h"

namespace kelo::devices {

using kelo::record_format::Section;
using kelo::record_format::SectionClass;
using kelo::record_format::SectionName;
using kelo::storage::sofNoCreate;
using kelo::storage::spcEdit;
using kelo::storage::spfReadOnly;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

bool StartActivated(const CKeloProperty& property) {
  CComVariant value = property.GetValue();
  if (value.vt == VT_EMPTY || value.vt == VT_NULL) property.SetValueULong(1, false, true);
  return property.SetDefaultULong(1);
}

namespace {

const InfoLayout& LayoutOf(Info entry) { return kInformationLayout[static_cast<std::size_t>(entry)]; }

void SetValue(const CKeloProperty& property, const InfoValue& value) {
  switch (value.kind) {
    case InfoValue::kNone:
      return;
    case InfoValue::kText:
      property.SetValueString(value.text, false, value.forced);
      return;
    case InfoValue::kTextOf:
      property.SetValueString(LoadText(value.text_id), false, value.forced);
      return;
    case InfoValue::kUnsigned:
      property.SetValueULong(value.number, false, value.forced);
      return;
    case InfoValue::kSigned:
      property.SetValueLong(static_cast<LONG>(value.number), false, value.forced);
      return;
  }
}

// The words of an entry: its caption and the texts its value is shown by,
// the model's where it gives them.
void WordEntry(const InfoLayout& layout, const InfoEntry& row, const CKeloProperty& property) {
  const UINT caption = row.caption != 0 ? row.caption : layout.caption;
  const UINT format = row.look.format != 0 ? row.look.format : layout.look.format;
  const UINT mask = row.look.mask != 0 ? row.look.mask : layout.look.mask;
  Describe(property, {.name = caption, .format = format, .mask = mask});
}

}  // namespace

void CDeviceBase::DescribeInformation(InfoDescription& description) {
  description.Show(Info::kActivated);
  description.Show(Info::kCategory, 0, InfoValue::Unsigned(n_category_, true));
  description.Show(Info::kKeloId);
  if ((n_features_ & kFeatureMessage) != 0) description.Show(Info::kMessage);
}

void CDeviceBase::WordInformation(const CKeloStorage& storage) {
  CKeloStorage information = storage.GetStorage(SectionClass(Section::Information));
  if (!information.IsValid()) return;
  const InfoDescription description = Information();
  for (const InfoLayout& layout : kInformationLayout) {
    CKeloProperty property = information.GetProperty(layout.id, sofNoCreate);
    if (property.IsValid()) WordEntry(layout, description[layout.entry], property);
  }
}

InfoDescription CDeviceBase::Information() {
  InfoDescription description;
  DescribeInformation(description);
  return description;
}

HRESULT CDeviceBase::WriteInformation(const CKeloStorage& storage) {
  CKeloStorage information =
      CreateSection(storage, SectionName(Section::Information), SectionClass(Section::Information));
  if (!information.IsValid()) return E_FAIL;
  InfoDescription description = Information();
  for (const InfoLayout& layout : kInformationLayout) {
    if (!description[layout.entry].shown) continue;
    CKeloProperty property = information.CreateProperty(layout.id);
    if (!property.IsValid()) continue;
    if (layout.entry == Info::kVariant) {
      WriteVariant(property);
    } else {
      WriteEntry(layout.entry, description[layout.entry], property);
    }
  }
  return S_OK;
}

bool CDeviceBase::WriteVariant(const CKeloProperty& property) {
  return WriteEntry(Info::kVariant, Information()[Info::kVariant], property);
}

bool CDeviceBase::WriteInfoEntry(Info entry, const CKeloProperty& property) {
  if (entry == Info::kVariant) return WriteVariant(property);
  return WriteEntry(entry, Information()[entry], property);
}

bool CDeviceBase::WriteEntry(Info entry, const InfoEntry& row, const CKeloProperty& property) {
  if (!property.IsValid()) return false;
  const InfoLayout& layout = LayoutOf(entry);
  UINT caption = row.caption != 0 ? row.caption : layout.caption;
  if (caption != 0) Describe(property, {.name = caption});
  SetValue(property, row.value);
  if (layout.value != nullptr) layout.value(property);
  Describe(property, layout.look);
  Describe(property, row.look);
  if (row.editable) {
    // The maker's information the user may correct: an edit control, and
    // not read-only.
    Describe(property, {.control = spcEdit});
    property.SetFlags(property.GetFlags() & ~static_cast<ULONG>(spfReadOnly));
  }
  return true;
}

}  // namespace kelo::devices
