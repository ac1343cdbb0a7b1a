#include "devices/module_kit/kit_device.h"

#include "contracts/device_ids.h"
#include "devices/framework/describe.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_kit/kit_strings.h"

namespace kelo::devices::kit {

CKitDevice::CKitDevice(const ModelSpec& model) : model_(model) {
  m_nReleaseFields = kReleaseCaption | kReleaseBy | kReleaseOn | kReleaseEvaluation | kReleaseProduct;
  m_nCategory = model.category != kFamilyCategory ? model.category : model.family->category;
}

bool CKitDevice::DescribeModelType(const CKeloProperty& property) {
  return property.SetValueString(model_.id, false, true);
}

// --- Information ------------------------------------------------------------------

bool CKitDevice::DescribeInfo3(const CKeloProperty& property) {
  Describe(property, {.name = IDS_INFO_CAPTION});
  return CDeviceBase::DescribeInfo3(property);
}

namespace {

// The maker's editable information: an edit control, and not read-only.
bool MadeEditable(const CKeloProperty& property, bool described) {
  Describe(property, {.control = spcEdit});
  property.SetFlags(property.GetFlags() & ~static_cast<ULONG>(spfReadOnly));
  return described;
}

}  // namespace

bool CKitDevice::DescribeCompany(const CKeloProperty& property) {
  Describe(property, {.name = IDS_INFO_COMPANY});
  property.SetValueString(LoadText(Maker().company), false, true);
  bool described = CDeviceBase::DescribeCompany(property);
  return Maker().information_editable ? MadeEditable(property, described) : described;
}

bool CKitDevice::DescribeInfo9(const CKeloProperty& property) {
  Describe(property, {.name = IDS_INFO_LOCATION});
  property.SetValueString("", false, false);
  return CDeviceBase::DescribeInfo9(property);
}

bool CKitDevice::DescribeDeviceId(const CKeloProperty& property) {
  Describe(property, {.name = IDS_INFO_DEVICE_ID});
  property.SetValueString("", false, false);
  bool described = CDeviceBase::DescribeDeviceId(property);
  if (Maker().device_id_read_only) property.SetFlags(spfReadOnly);
  return Maker().information_editable ? MadeEditable(property, described) : described;
}

bool CKitDevice::DescribeDeviceKind(const CKeloProperty& property) {
  Describe(property, {.name = IDS_INFO_STATUS});
  property.SetValueULong(0, false, false);
  CDeviceBase::DescribeDeviceKind(property);
  return Describe(property, {.format = kelo::devices::IDS_INFO_KIND_LIST});
}

bool CKitDevice::DescribeDeviceName(const CKeloProperty& property) {
  Describe(property, {.name = IDS_INFO_DEVICE_NAME});
  property.SetValueString(LoadText(model_.prefix), false, false);
  return CDeviceBase::DescribeDeviceName(property);
}

bool CKitDevice::DescribeType(const CKeloProperty& property) {
  Describe(property, {.name = IDS_INFO_TYPE});
  property.SetValueString(LoadText(model_.type), false, true);
  bool described = CDeviceBase::DescribeType(property);
  return Maker().information_editable ? MadeEditable(property, described) : described;
}

bool CKitDevice::DescribeInfo15(const CKeloProperty& property) {
  // The parsers read the variant; it has no label.
  return property.SetValueLong(model_.variant, false, true);
}

bool CKitDevice::DescribeCycleCounter(const CKeloProperty& property) {
  Describe(property, {.name = IDS_INFO_CYCLE_COUNTER});
  bool described = CDeviceBase::DescribeCycleCounter(property);
  return Maker().information_editable ? MadeEditable(property, described) : described;
}

bool CKitDevice::DescribeInfo17(const CKeloProperty& property) { return property.SetValueULong(1, false, true); }

// --- Display and chart ------------------------------------------------------------

bool CKitDevice::DescribeDisplayCaption(const CKeloProperty& property) {
  Describe(property, {.name = IDS_CAPTION_DISPLAY});
  return CDeviceBase::DescribeDisplayCaption(property);
}

bool CKitDevice::DescribeChartCaption(const CKeloProperty& property) {
  Describe(property, {.name = IDS_CAPTION_CHART});
  return CDeviceBase::DescribeChartCaption(property);
}

bool CKitDevice::DescribeChartBackColor(const CKeloProperty& property) {
  CDeviceBase::DescribeChartBackColor(property);
  return Describe(property, {.name = IDS_CHART_BACK});
}

bool CKitDevice::DescribeChartForeColor(const CKeloProperty& property) {
  CDeviceBase::DescribeChartForeColor(property);
  return Describe(property, {.name = IDS_CHART_FORE});
}

bool CKitDevice::DescribeChartGridColor(const CKeloProperty& property) {
  CDeviceBase::DescribeChartGridColor(property);
  return Describe(property, {.name = IDS_CHART_GRID});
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
