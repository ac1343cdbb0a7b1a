#include "devices/module_kit/kit_device.h"

#include "platform/contracts/device_ids.h"
#include "devices/framework/describe.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_kit/kit_strings.h"

namespace kelo::devices::kit {

using kelo::storage::spfReadOnly;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

CKitDevice::CKitDevice(const ModelSpec& model) : model_(model) {
  n_release_fields_ = kReleaseCaption | kReleaseBy | kReleaseOn | kReleaseEvaluation | kReleaseProduct;
  n_category_ = model.category != kFamilyCategory ? model.category : model.family->category;
}

bool CKitDevice::DescribeModelType(const CKeloProperty& property) {
  return property.SetValueString(model_.id, false, true);
}

// --- Information ------------------------------------------------------------------

void CKitDevice::DescribeInformation(InfoDescription& description) {
  CDeviceBase::DescribeInformation(description);
  const bool editable = Maker().information_editable;
  description.Show(Info::kCaption, IDS_INFO_CAPTION);
  description.Show(Info::kCompany, IDS_INFO_COMPANY, InfoValue::TextOf(Maker().company, true)).editable = editable;
  description.Show(Info::kLocation, IDS_INFO_LOCATION, InfoValue::Text("", false));
  InfoEntry& device_id = description.Show(Info::kDeviceId, IDS_INFO_DEVICE_ID, InfoValue::Text("", false));
  if (Maker().device_id_read_only) device_id.look.flags = spfReadOnly;
  device_id.editable = editable;
  description.Show(Info::kDeviceKind, IDS_INFO_STATUS, InfoValue::Unsigned(0, false)).look.format =
      kelo::devices::IDS_INFO_KIND_LIST;
  description.Show(Info::kDeviceName, IDS_INFO_DEVICE_NAME, InfoValue::TextOf(model_.prefix, false));
  description.Show(Info::kType, IDS_INFO_TYPE, InfoValue::TextOf(model_.type, true)).editable = editable;
  // The parsers read the variant; it has no label.
  if (model_.variant != kNoVariant) description.Show(Info::kVariant, 0, InfoValue::Signed(model_.variant, true));
  if (Family().cycle_counter && model_.cycle_counter)
    description.Show(Info::kCycleCounter, IDS_INFO_CYCLE_COUNTER).editable = editable;
  if (Family().model_value) description.Show(Info::kModelValue, 0, InfoValue::Unsigned(1, true));
}

// --- Display and chart ------------------------------------------------------------

void CKitDevice::DescribeDisplay(DisplayDescription& description) {
  if (!Family().display) return;
  description.ShowAll({IDS_CAPTION_DISPLAY, IDS_CAPTION_CHART, IDS_CHART_BACK, IDS_CHART_FORE, IDS_CHART_GRID});
}

// --- Components ---------------------------------------------------------------------

bool CKitDevice::Offers(ULONG transport, const char* text, GUID& clsid) const {
  return (Family().transports & transport) != 0 && ParseGuidText(text, clsid);
}

bool CKitDevice::GetSerialClsid(GUID& clsid) { return Offers(kSerial, kClsidSerial, clsid); }
bool CKitDevice::GetSocketClsid(GUID& clsid) { return Offers(kSocket, kClsidSocket, clsid); }
bool CKitDevice::GetFileClsid(GUID& clsid) { return Offers(kFile, kClsidFile, clsid); }
bool CKitDevice::GetDotClsid(GUID& clsid) { return Offers(kDot, kClsidDot, clsid); }
bool CKitDevice::GetFtpClientClsid(GUID& clsid) { return Offers(kFtpClient, kClsidFtpClient, clsid); }

bool CKitDevice::GetParserClsid(GUID& clsid) { return ParseGuidText(Family().parser, clsid); }

bool CKitDevice::GetDeviceClsid(GUID& clsid) {
  clsid = *Maker().module;
  return true;
}

// --- Measurements -------------------------------------------------------------------

HRESULT CKitDevice::WriteSensors(const CKeloStorage& storage) {
  return kit::WriteSensors(storage, Sensors(), false, model_.scale);
}

HRESULT CKitDevice::WriteEvaluations(const CKeloStorage& storage) {
  if (Family().evaluation == nullptr) return S_OK;
  return WriteSaturatedSteam(storage, *Family().evaluation, SensorKey());
}

HRESULT CKitDevice::WriteCalculatedValues(const CKeloStorage& storage) {
  if (Family().zero_value == nullptr) return S_OK;
  return WriteZeroValue(storage, *Family().zero_value, SensorKey());
}

HRESULT CKitDevice::ApplyConnectionDefaultsToDevice(const CKeloStorage& storage) {
  const ReplacedConnectionDefaults* defaults = Family().connection_defaults;
  if (defaults == nullptr) return CDeviceBase::ApplyConnectionDefaultsToDevice(storage);
  CKeloStorage connection = ConnectionOf(storage);
  if (!connection.IsValid()) return S_OK;
  SetProtocol(connection, defaults->protocol, defaults->create_protocol);
  CKeloStorage serial = ParametersOf(connection, kClassSerialParameters);
  for (const ParameterValue& parameter : defaults->serial) {
    if (parameter.clear_read_only) ClearReadOnly(serial, parameter.id);
    if (parameter.create && serial.IsValid()) {
      ForceNumber(serial, parameter.id, parameter.value);
    } else {
      SetNumber(serial, parameter.id, parameter.value);
    }
  }
  return S_OK;
}

bool CKitDevice::UpdateStorage(const CKeloStorage& storage) {
  if (!CDeviceBase::UpdateStorage(storage)) return false;
  if (Family().zero_value_on_update) WriteCalculatedValues(storage);
  return true;
}

}  // namespace kelo::devices::kit
