// Bringing a device storage written by an older module up to date.
#include "record_format/section_table.h"
#include "devices/framework/describe.h"
#include "devices/framework/device_base.h"
#include "platform/contracts/device_ids.h"
#include "devices/framework/device_strings.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_connection.h"
#include "store/kelo_store_output.h"
#include "store/kelo_store_user_defined.h"

namespace kelo::devices {

using kelo::store::CKeloStoreDevice;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;

using kelo::store::CKeloStoreOutput;
using kelo::store::CKeloStoreOutputOptionsHardcopy;
using kelo::store::CKeloStoreOutputOptionsKeloLabel;
using kelo::store::CKeloStoreOutputOptionsPdf;

using kelo::record_format::Section;
using kelo::record_format::SectionClass;
using kelo::record_format::SectionName;

namespace {

bool HasNoValue(const CKeloProperty& property) {
  CComVariant value = property.GetValue();
  return value.vt == VT_EMPTY || value.vt == VT_NULL;
}

CKeloProperty ExistingProperty(const CKeloStorage& storage, ULONG id) { return storage.GetProperty(id, sofNoCreate); }

}  // namespace

bool CDeviceBase::UpdateStorage(const CKeloStorage& storage) {
  CKeloStorage information = storage.GetStorage(SectionClass(Section::Information));
  if (information.IsValid()) {
    InfoDescription description = Information();
    UpdateStatus(information, description);
    UpdateActivated(information, description);
    UpdateLabelPrinting(information);
    UpdateOutput(information, true);
    UpdateCategory(information, description);
    UpdateKeloId(information, description);
    information.RemoveProperty(kInfoObsolete7);
    UpdateWaitTime(information, description);
  }
  UpdateSensorOffsets(storage);
  UpdateUserFields(storage);
  kelo::store::SealProtocolSecrets(storage);
  WriteCounters(storage);
  return true;
}

void CDeviceBase::UpdateStatus(const CKeloStorage& information, const InfoDescription& description) {
  if (!description[Info::kDeviceKind].shown) return;
  CKeloProperty property = ExistingProperty(information, kInfoDeviceKind);
  if (property.IsValid()) WriteEntry(Info::kDeviceKind, description[Info::kDeviceKind], property);
}

void CDeviceBase::UpdateActivated(const CKeloStorage& information, const InfoDescription& description) {
  if (!description[Info::kActivated].shown) return;
  CKeloProperty property = ExistingProperty(information, kInfoActivated);
  if (property.IsValid() && HasNoValue(property)) WriteEntry(Info::kActivated, description[Info::kActivated], property);
}

void CDeviceBase::UpdateLabelPrinting(const CKeloStorage& information) {
  CKeloProperty property = ExistingProperty(information, kInfoLabelPrinting);
  if (!property.IsValid()) return;
  if (!property.GetName().IsEmpty()) {
    bool printLabels = HasNoValue(property) || property.GetValueULong() != 0;
    UpdateOutput(information, printLabels);
  }
  information.RemoveProperty(kInfoLabelPrinting);
}

bool CDeviceBase::UpdateOutput(const CKeloStorage& information, bool printLabels) {
  CKeloStoreDevice device(information.GetParent());
  if (device.GetOutput(false, false)) return true;
  CManagedObjectPtr<CKeloStoreOutput> output(device.GetOutput(true, false));
  if (!output) return true;
  CManagedObjectPtr<CKeloStoreOutputOptionsKeloLabel> labels(output->GetLabelPrint(true, false));
  if (labels) labels->GetStorage().CreateProperty(CKeloStoreOutputOptionsKeloLabel::LABELS).SetValueBool(printLabels, false, true);
  CManagedObjectPtr<CKeloStoreOutputOptionsHardcopy> hardcopy(output->GetHardcopy(true, false));
  CManagedObjectPtr<CKeloStoreOutputOptionsPdf> pdf(output->GetPdf(true, false));
  return true;
}

void CDeviceBase::UpdateCategory(const CKeloStorage& information, const InfoDescription& description) {
  if (!description[Info::kCategory].shown) return;
  CKeloProperty property = ExistingProperty(information, kInfoCategory);
  if (property.IsValid() && HasNoValue(property)) WriteEntry(Info::kCategory, description[Info::kCategory], property);
}

void CDeviceBase::UpdateKeloId(const CKeloStorage& information, const InfoDescription& description) {
  if (!description[Info::kKeloId].shown) return;
  CKeloProperty property = ExistingProperty(information, kInfoKeloId);
  if (property.IsValid() && !property.HasName()) WriteEntry(Info::kKeloId, description[Info::kKeloId], property);
}

void CDeviceBase::UpdateWaitTime(const CKeloStorage& information, const InfoDescription& description) {
  if (!description[Info::kWaitTime].shown) return;
  CKeloProperty property = ExistingProperty(information, kInfoWaitTime);
  if (property.IsValid()) WriteEntry(Info::kWaitTime, description[Info::kWaitTime], property);
}

void CDeviceBase::UpdateSensorOffsets(const CKeloStorage& storage) {
  if (LoadText(IDS_SENSOR_OFFSET_MASK).IsEmpty() || LoadText(IDS_SENSOR_OFFSET_FORMAT).IsEmpty()) return;
  CKeloStorage sensors = storage.GetStorage(SectionName(Section::Sensors));
  if (!sensors.IsValid()) return;
  CKeloStorageEnumerator entries(sensors.GetStorageEnumerator());
  for (CKeloStorage sensor = entries.GetFirst(); sensor.IsValid(); sensor = entries.GetNext()) {
    CKeloProperty offset = ExistingProperty(sensor, kPropSensorOffset);
    if (!offset.IsValid()) continue;
    CComVariant value = offset.GetValue();
    if (value.vt != VT_R8) {
      // An offset is a signed amount: it is converted by the type it has,
      // so -5 stays -5. A value that is no number is left as it is.
      CComVariant number;
      if (value.vt == VT_EMPTY || value.vt == VT_NULL) {
        offset.SetValueDouble(0.0, VT_R8, false, true);
      } else if (SUCCEEDED(number.ChangeType(VT_R8, &value))) {
        offset.SetValueDouble(number.dblVal, VT_R8, false, true);
      }
      offset.SetMask(TextOf(IDS_SENSOR_OFFSET_MASK));
      offset.SetFormat(TextOf(IDS_SENSOR_OFFSET_FORMAT));
    }
  }
}

void CDeviceBase::UpdateUserFields(const CKeloStorage& storage) {
  CKeloStoreDevice device(storage);
  if (!device.GetUserFields(false, false)) WriteUserFields(storage);
}

}  // namespace kelo::devices
