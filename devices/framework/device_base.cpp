#include "devices/framework/device_base.h"

#include <span>

#include "platform/atl/ccombstr.h"
#include "platform/com/class_factory.h"
#include "platform/com/com_ptr.h"
#include "record_format/counters.h"
#include "record_format/section_table.h"
#include "devices/framework/describe.h"
#include "platform/contracts/device_ids.h"
#include "platform/contracts/device_interfaces.h"
#include "devices/framework/device_strings.h"
#include "store/kelo_store_counters.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_connection.h"
#include "store/kelo_store_output.h"
#include "store/kelo_store_user_defined.h"

namespace kelo::devices {

using kelo::store::CKeloStoreDevice;
using kelo::parsers::IParser;
using kelo::storage::spcCombo;
using kelo::storage::spcStatic;
using kelo::storage::spdDevice;
using kelo::storage::spdInvisible;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spdTitle;
using kelo::storage::sptDateTime;
using kelo::storage::sptEnum;
using kelo::storage::sptText;
using kelo::storage::spuRequired;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::store::CKeloStoreCounter;
using kelo::store::CKeloStoreCounters;
using kelo::store::CKeloStoreOutput;
using kelo::store::CKeloStoreOutputOptionsHardcopy;
using kelo::store::CKeloStoreOutputOptionsKeloLabel;
using kelo::store::CKeloStoreOutputOptionsPdf;
using kelo::store::CKeloStoreUserFields;

using kelo::record_format::Section;
using kelo::record_format::SectionClass;
using kelo::record_format::SectionName;

HRESULT CDeviceBase::Refresh(const VARIANT& hint, const CKeloStorage& storage) {
  if (hint.vt == VT_I4 && hint.lVal == 2) return WriteInformation(storage);
  return E_NOTIMPL;
}

HRESULT CDeviceBase::InitStorage(const CKeloStorage& storage, const CStringArray* parameters) {
  if (!storage.IsValid()) return E_FAIL;
  WriteIdentity(storage);
  WriteInformation(storage);
  WriteConnections(storage, parameters);
  WriteParser(storage);
  WriteSensors(storage);
  WriteLines(storage);
  WriteCalculatedValues(storage);
  WriteComponents(storage);
  WriteDisplay(storage);
  WriteExtras(storage);
  WriteClearing(storage);
  WriteEvaluations(storage);
  WriteDeviceChildren(storage);
  WriteCounters(storage);
  WriteSettingSections(storage);
  WriteUserFields(storage);
  WriteFinal(storage);
  return S_OK;
}

HRESULT CDeviceBase::InitSections(ULONG hint, const CKeloStorage& storage) {
  switch (hint) {
    case 0:
      return InitStorage(storage, nullptr);
    case 1:
      WriteIdentity(storage);
      WriteComponents(storage);
      WriteInformation(storage);
      return S_OK;
    default:
      return E_NOTIMPL;
  }
}

HRESULT CDeviceBase::ConstructStorage(const CStringArray& parameters, VARIANT* target) {
  if (target == nullptr) return E_INVALIDARG;
  if (target->vt != VT_DISPATCH) return E_FAIL;
  CKeloStorage storage(target->pdispVal);
  if (!storage.IsValid()) return E_FAIL;
  storage.SetClass(CKeloStoreDevice::GetClassId());
  return InitStorage(storage, &parameters);
}

HRESULT CDeviceBase::WriteIdentity(const CKeloStorage& storage) {
  if (!storage.IsValid()) return E_FAIL;
  // The identity names the device's record folder: a device that has one
  // keeps it, or its records would be cut off from it.
  CKeloProperty folder = storage.CreateProperty(kPropDeviceFolder);
  if (!folder.HasValue()) {
    CString guid = NewGuidText();
    if (guid.IsEmpty()) return E_FAIL;
    folder.SetValueString(guid, false, true);
  }
  storage.CreateProperty(kPropDeviceValue6).SetValueULong(kDeviceValue6, false, true);
  if (HasModelType()) DescribeModelType(storage.CreateProperty(kPropDeviceModelType));
  return S_OK;
}

HRESULT CDeviceBase::WriteParser(const CKeloStorage& storage) {
  GUID parser{};
  if (!GetParserClsid(parser)) return E_FAIL;
  return CreateParserInfo(parser, storage);
}

HRESULT CDeviceBase::CreateParserInfo(const GUID& parser, const CKeloStorage& storage) {
  if (!storage.IsValid()) return E_FAIL;
  CComPtr<IParser> object;
  if (FAILED(kelo::com::CreateInstance(parser, object, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER |
                                                           CLSCTX_LOCAL_SERVER)) ||
      !object) {
    return E_FAIL;
  }
  return object->WriteParserInfo(storage.GetDispatch());
}

HRESULT CDeviceBase::WriteComponents(const CKeloStorage& storage) {
  CKeloStorage components =
      CreateSection(storage, SectionName(Section::Components), SectionClass(Section::Components));
  if (!components.IsValid()) return E_FAIL;
  GUID module{};
  if (GetDeviceClsid(module)) components.CreateProperty(kPropComponentsModule).SetValueString(GuidText(module), false, true);
  return S_OK;
}

HRESULT CDeviceBase::WriteDeviceChildren(const CKeloStorage& storage) {
  CKeloStoreDevice device(storage);
  CManagedObjectPtr<CKeloStoreOutput> output(device.GetOutput(true, false));
  if (!output) return E_FAIL;
  CManagedObjectPtr<CKeloStoreOutputOptionsKeloLabel> labels(output->GetLabelPrint(true, false));
  CManagedObjectPtr<CKeloStoreOutputOptionsHardcopy> hardcopy(output->GetHardcopy(true, false));
  CManagedObjectPtr<CKeloStoreOutputOptionsPdf> pdf(output->GetPdf(true, false));
  return S_OK;
}

HRESULT CDeviceBase::WriteCounters(const CKeloStorage& storage) {
  CKeloStoreDevice device(storage);
  if (device.GetCounters(false, false)) return S_OK;
  CManagedObjectPtr<CKeloStoreCounters> counters = device.GetCounters(true, false);
  if (!counters) return E_FAIL;
  struct Row {
    LPCSTR name;
    ULONG kind;
    UINT caption;
    UINT format;
    UINT mask;
  };
  const Row kRows[] = {
      {kelo::record_format::counters::kTotalRunTime, CKeloStoreCounter::OPERATING_TIME, IDS_COUNTER_OPERATING_HOURS,
       IDS_FORMAT_HOURS, IDS_MASK_HOURS},
      {kelo::record_format::counters::kCycles, CKeloStoreCounter::COUNT, IDS_COUNTER_LOADS, IDS_FORMAT_INTEGER,
       IDS_MASK_POSITIVE},
  };
  for (const Row& row : kRows) {
    auto counter = MakeManaged<CKeloStoreCounter>(row.kind, row.caption, row.format, row.mask);
    counters->AddCounter(CComBSTR(row.name).m_str, counter.Get(), false);
  }
  return S_OK;
}

HRESULT CDeviceBase::WriteUserFields(const CKeloStorage& storage) {
  if (!storage.IsValid()) return E_FAIL;
  CKeloStoreDevice device(storage);
  // The comment field comes with a new section only: a second run must not
  // add it again, nor bring it back after the user removed it.
  if (device.GetUserFields(false, false)) return S_OK;
  CManagedObjectPtr<CKeloStoreUserFields> fields = device.GetUserFields(true, false);
  if (!fields) return E_FAIL;
  CString name = LoadText(IDS_USER_FIELD_COMMENTS);
  fields->AddField(name, "", spdDevice | spdRecord | spdPrint, false, true, false);
  return S_OK;
}

// --- Display -------------------------------------------------------------------

namespace {

void WriteDisplayPart(const CKeloStorage& section, const DisplayLayout& layout, const DisplayEntry& entry) {
  CKeloProperty property = section.CreateProperty(layout.id);
  if (!property.IsValid()) return;
  if (entry.caption != 0) Describe(property, {.name = entry.caption});
  if (layout.colour) {
    property.SetValueULong(layout.rgb, false, false);
    property.SetDefaultULong(layout.rgb);
  }
  Describe(property, layout.look);
}

}  // namespace

HRESULT CDeviceBase::WriteDisplay(const CKeloStorage& storage) {
  DisplayDescription description;
  DescribeDisplay(description);
  if (!description.section) return S_OK;
  CKeloStorage display = CreateSection(storage, SectionName(Section::Display), SectionClass(Section::Display));
  if (!display.IsValid()) return E_FAIL;
  const DisplayLayout& caption = kDisplayLayout[0];
  if (description[caption.part].shown) WriteDisplayPart(display, caption, description[caption.part]);
  if (!description.chart) return S_OK;
  CKeloStorage chart = CreateSection(display, SectionName(Section::Chart), SectionClass(Section::Chart));
  if (!chart.IsValid()) return S_OK;
  for (const DisplayLayout& layout : std::span(kDisplayLayout).subspan(1)) {
    if (description[layout.part].shown) WriteDisplayPart(chart, layout, description[layout.part]);
  }
  return S_OK;
}

// --- Release ---------------------------------------------------------------------

HRESULT CDeviceBase::WriteClearing(const CKeloStorage& storage) {
  if (n_release_fields_ == 0) return S_OK;
  CKeloStorage clearing = CreateSection(storage, SectionName(Section::Clearing), SectionClass(Section::Clearing));
  if (!clearing.IsValid()) return E_FAIL;
  struct Field {
    ULONG bit;
    ULONG id;
    bool (CDeviceBase::*describe)(const CKeloProperty&);
  };
  const Field kFields[] = {
      {kReleaseCaption, 3, &CDeviceBase::DescribeValidation},
      {kReleaseBy, 6, &CDeviceBase::DescribeReleasedBy},
      {kReleaseOn, 7, &CDeviceBase::DescribeReleasedOn},
      {kReleaseEvaluation, 4, &CDeviceBase::DescribeProcessEvaluation},
      {kReleaseProduct, 5, &CDeviceBase::DescribeProductRelease},
  };
  for (const Field& field : kFields) {
    if ((n_release_fields_ & field.bit) == 0) continue;
    CKeloProperty property = clearing.CreateProperty(field.id);
    if (property.IsValid()) (this->*field.describe)(property);
  }
  return S_OK;
}

// The release values of a device storage are where every record's release
// starts, so they are forced back to "not released".
bool CDeviceBase::DescribeValidation(const CKeloProperty& property) {
  return Describe(property, {.name = IDS_RELEASE_VALIDATION, .display = spdTitle | spdRecord | spdPrint});
}

bool CDeviceBase::DescribeReleasedBy(const CKeloProperty& property) {
  property.SetValueString("", false, true);
  return Describe(property, {.name = IDS_RELEASE_BY,
                             .display = spdInvisible | spdRecord | spdPrint,
                             .control = spcStatic,
                             .type = sptText});
}

bool CDeviceBase::DescribeReleasedOn(const CKeloProperty& property) {
  return Describe(property, {.name = IDS_RELEASE_ON,
                             .display = spdInvisible | spdRecord | spdPrint,
                             .control = spcStatic,
                             .type = sptDateTime,
                             .format = IDS_FORMAT_DATE_TIME});
}

bool CDeviceBase::DescribeProcessEvaluation(const CKeloProperty& property) {
  property.SetValueULong(0, false, true);
  property.SetDefaultULong(0);
  return Describe(property, {.name = IDS_RELEASE_EVALUATION,
                             .display = spdRecord | spdPrint,
                             .control = spcCombo,
                             .type = sptEnum,
                             .ui = spuRequired,
                             .format = IDS_RELEASE_EVALUATION_LIST});
}

bool CDeviceBase::DescribeProductRelease(const CKeloProperty& property) {
  property.SetValueULong(0, false, true);
  property.SetDefaultULong(0);
  return Describe(property, {.name = IDS_RELEASE_PRODUCT,
                             .display = spdRecord | spdPrint,
                             .control = spcCombo,
                             .type = sptEnum,
                             .ui = spuRequired,
                             .format = IDS_RELEASE_PRODUCT_LIST});
}

}  // namespace kelo::devices
