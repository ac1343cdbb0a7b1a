#include "devices/zared/device_zared_network.h"

#include "devices/framework/connection_parameters.h"
#include "devices/framework/describe.h"
#include "platform/contracts/device_ids.h"
#include "devices/framework/prop_describers.h"
#include "devices/zared/zared_sensor_tables.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_connection.h"

namespace kelo::devices::zared {

using kelo::store::CKeloStoreDeviceConnection;
using kelo::store::CKeloStoreDeviceConnectionProtocolParameters;
using kelo::storage::sofNoCreate;
using kelo::storage::spcStatic;
using kelo::storage::spdInvisible;
using kelo::storage::sptNumber;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

using namespace kelo::devices;

using Params = CKeloStoreDeviceConnectionProtocolParameters;

const Zared8xxxFamily kFamily71xx{IDS_PREFIX_XKM, 5, kProtocol7111, 6, 12, 1305, "443", &SensorTableA};
const Zared8xxxFamily kFamily85xx30{IDS_PREFIX_XKM, 4, kProtocol85xx30, 3, 0, 1281, "80", &SensorTableC};
const Zared8xxxFamily kFamily85xx32{IDS_PREFIX_XKM, 3, kProtocol85xx32, 6, 0, 1305, "443", &SensorTableB};
const Zared8xxxFamily kFamily862x{IDS_PREFIX_862X, 1, kProtocol862x, 6, 0, 1529, "443", nullptr};
const Zared8xxxFamily kFamily863x{IDS_PREFIX_XKM, 6, kProtocol863x, 6, 12, 1305, "443", &SensorTableB};
const Zared8xxxFamily kFamily868x{IDS_PREFIX_868X, 2, kProtocol868x, 6, 0, 1305, "443", &SensorTableD};

namespace {

// The sensor of that key, when the device has it.
CKeloStorage ExistingSensor(const CKeloStorage& storage, LPCSTR key) {
  CKeloStorage sensors = storage.GetStorage(kClassSensors);
  return sensors.IsValid() ? sensors.GetStorage(key) : CKeloStorage();
}

CKeloStorage ConnectionOf(const CKeloStorage& storage) { return storage.GetStorage(kClassConnection); }

}  // namespace

HRESULT CDeviceZaredNetwork::WriteSensors(const CKeloStorage& storage) {
  std::span<const SensorTableRow> rows = GetSensorTable();
  if (!rows.empty()) WriteSensorTable(storage, rows, false);
  return S_OK;
}

void CDeviceZaredNetwork::DescribeInformation(InfoDescription& description) {
  CDeviceZared::DescribeInformation(description);
  description[Info::kDeviceName].shown = true;
  description[Info::kType].shown = true;
  description[Info::kCycleCounter].shown = true;
  description[Info::kVariant] = {.shown = true,
                                 .value = InfoValue::Unsigned(GetVariant(), true),
                                 .look = {.display = spdInvisible, .control = spcStatic, .type = sptNumber}};
}

HRESULT CDeviceZaredNetwork::ApplyConnectionDefaults(CKeloStoreDeviceConnection* connection) {
  HRESULT hr = CDeviceZared::ApplyConnectionDefaults(connection);
  if (connection != nullptr && connection->IsValid())
    connection->SetProtocolClassIdText(CComBSTR(GetProtocolClsid()).m_str);
  return hr;
}

HRESULT CDeviceZaredNetwork::SetSocketDefaults(CKeloStoreDeviceConnectionParametersSocket& parameters) {
  WriteSocketDefaults(parameters, true);
  return S_OK;
}

bool CDeviceZaredNetwork::WriteSocketDefaults(CKeloStoreDeviceConnectionParametersSocket& parameters, bool forced) {
  if (!parameters.IsValid()) return false;
  parameters.SetPort(GetSocketPort(), false, forced);
  parameters.SetMode(GetSocketMode(), false, true);
  if (OrsSocketFlags()) parameters.SetFlags(parameters.GetFlags() | GetSocketFlags(), false, true);
  CManagedObjectPtr<CKeloStoreDeviceConnection> connection = parameters.GetConnection();
  if (!connection) return false;
  connection->SetType(static_cast<WORD>(IDS_CONNECTION_TCP));
  CManagedObjectPtr<Params> protocol = connection->GetProtocolParameters(GetProtocolParameterMask(), true, forced);
  if (!protocol) return false;
  protocol->SetText(TextOf(IDS_LANGUAGE_CODE), false, forced);
  return true;
}

CKeloStorage CDeviceZaredNetwork::SocketSection(const CKeloStorage& storage) {
  CKeloStorage connection = ConnectionOf(storage);
  return connection.IsValid() ? connection.GetStorage(kClassSocketParameters) : CKeloStorage();
}

// --- Xkm ------------------------------------------------------------------------

std::span<const SensorTableRow> CDeviceZaredXkm01::GetSensorTable() const { return SensorTableB(); }
std::span<const SensorTableRow> CDeviceZaredXkm02::GetSensorTable() const { return SensorTableAXkm(); }

void CDeviceZaredXkm::UpdateExtras(const CKeloStorage& storage) {
  CKeloStorage section = SocketSection(storage);
  if (!section.IsValid()) return;
  CKeloStoreDeviceConnectionParametersSocket socket(section);
  WriteSocketDefaults(socket, false);
  CKeloStoreDeviceConnection connection(ConnectionOf(storage));
  CManagedObjectPtr<Params> protocol = connection.GetProtocolParameters(0, false, false);
  if (!protocol) return;
  // Older storages kept the mode and the password with the socket.
  if (socket.HasOldProtocolMode()) {
    CComVariant mode = socket.GetOldProtocolMode();
    if (mode.vt != VT_ERROR && protocol->SetModeValue(mode, false, true)) socket.RemoveOldProtocolMode();
  }
  if (socket.HasPassword()) {
    CString password = socket.GetPassword();
    if (protocol->SetPassword(password, false, true)) socket.RemovePassword();
  }
}

// --- TouchControl over HTTP ----------------------------------------------------------

std::span<const SensorTableRow> CDeviceZaredKsHttp::GetSensorTable() const { return SensorTableE(); }

CString CDeviceZaredKsHttpSpecial::GetModelName() const { return LoadText(IDS_MODEL_KS_HTTP) + " - Special"; }

void CDeviceZaredKsHttp::UpdateExtras(const CKeloStorage& storage) {
  std::span<const SensorTableRow> rows = GetSensorTable();
  WriteSensorTable(storage, rows, true);
  CKeloStorage pressure = ExistingSensor(storage, "Sensor05");
  if (pressure.IsValid() && pressure.GetProperty(11, sofNoCreate).GetValueULong() != 3) {
    for (const SensorTableRow& row : rows) {
      if (std::u16string_view(row.key) != u"Sensor05") continue;
      SensorTableRow mbar = row;
      mbar.unitIndex = 3;
      WriteSensorRow(storage.GetStorage(kClassSensors), mbar, 5, false);
    }
  }
  for (LPCSTR key : {"Sensor01", "Sensor02", "Sensor06"}) {
    CKeloStorage sensor = ExistingSensor(storage, key);
    if (sensor.IsValid()) sensor.CreateProperty(9).SetValueString(TextOf(IDS_SENSOR_TYPE_NTC), false, true);
  }
  if (CKeloStorage lines = storage.GetStorage(kClassLines); lines.IsValid()) storage.RemoveStorage(lines);
  if (CKeloStorage section = SocketSection(storage); section.IsValid()) {
    CKeloStoreDeviceConnectionParametersSocket socket(section);
    WriteSocketDefaults(socket, false);
  }
}

// --- 8xxx leaves -----------------------------------------------------------------

std::span<const SensorTableRow> CDeviceZaredDgs::GetSensorTable() const { return SensorTableF(); }

void CDeviceZared85xx3001::UpdateExtras(const CKeloStorage& storage) {
  for (LPCSTR key : {"Sensor01", "Sensor02", "Sensor06"}) {
    CKeloStorage sensor = ExistingSensor(storage, key);
    if (sensor.IsValid()) sensor.CreateProperty(12).SetValueDouble(0.1, VT_R8, false, true);
  }
}

void CDeviceZared868x01::UpdateExtras(const CKeloStorage& storage) {
  struct Text {
    LPCSTR key;
    UINT text;
  };
  const Text kTexts[] = {{"Sensor01", 2260}, {"Sensor02", 2261}, {"Sensor03", 2262}, {"Sensor04", 2263},
                         {"Sensor05", 2264}, {"Sensor06", 2265}, {"Sensor07", 2266}, {"Sensor08", 2268},
                         {"Sensor09", 2269}, {"Sensor10", 2270}, {"Sensor11", 2267}};
  for (const Text& t : kTexts) {
    CKeloStorage sensor = ExistingSensor(storage, t.key);
    if (sensor.IsValid()) sensor.CreateProperty(8).SetValueString(TextOf(t.text), false, true);
  }
}

// --- PS5000 -------------------------------------------------------------------------

HRESULT CDeviceZaredDgs::ApplyConnectionDefaultsToDevice(const CKeloStorage& storage) {
  CKeloStorage connection = ConnectionOf(storage);
  if (!connection.IsValid()) return S_OK;
  CKeloStorage socket = connection.GetStorage(kClassSocketParameters);
  if (!socket.IsValid()) return S_OK;
  CKeloStoreDeviceConnection store(connection);
  store.SetType(static_cast<WORD>(IDS_CONNECTION_TCP));
  store.SetProtocolClassIdText(CComBSTR(kProtocolDgs).m_str);
  CKeloStoreDeviceConnectionParametersSocket parameters(socket);
  parameters.SetMode(3, false, true);
  parameters.SetPort("80", false, true);
  return S_OK;
}

}  // namespace kelo::devices::zared
