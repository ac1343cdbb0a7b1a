/*
 * Supplies the Next E9's sensor table and overrides three steps of the kit device: sensors, serial
 * defaults and connection defaults. The compact rows are expanded once into SensorTableRow values,
 * with their shades worked out, and WriteSensors hands that table to the kit's common writer
 * together with the build that names its positions. The two connection overrides set the baud rate
 * and the polling protocol.
 */
#include "devices/module_kit/next_e9.h"

#include <vector>

#include "platform/contracts/protocol_ids.h"
#include "devices/framework/connection_parameters.h"
#include "platform/corelib/maths/color_ref.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_kit/kit_strings.h"
#include "store/kelo_store_device_connection.h"

namespace kelo::devices::kit::next_e9 {

using kelo::store::CKeloStoreDeviceConnection;
using kelo::protocols::CLSID_ComProtocolPollEurondaNextE9;
using kelo::corelib::CKeloStorage;

namespace {

constexpr const char* kProtocolPoll = kGuidText<CLSID_ComProtocolPollEurondaNextE9>.text;
// The stored value is a code for the rate, not the rate itself.
constexpr ULONG kBaud19200 = 8;

struct Row {
  const char* key;
  const char16_t* id;
  UINT meaning;
  ULONG kind;
  ULONG unit;
  double minimum;
  double maximum;
  double scale;
  ULONG base;
  double fraction;  // NaN: the colour as it stands
  ULONG type;
};

// NaN equals nothing, not even itself, so this marker has to be tested with isnan.
constexpr double kAsStored = __builtin_nan("");

// The pressures arrive in millibar and are shown in bar (scale 0.001, range
// 0 to 4): their unit is bar, although earlier tables named mbar.
constexpr ULONG kBar = 2;
constexpr ULONG kUnset = kUnsetNumber;
// There is no Sensor11. The writer counts keys in text order, so Sensor12 is the eleventh and is
// named by position 11, not 12. A row added between two others would move the names of those after
// it.
constexpr Row kRows[] = {
    {"Sensor01", u"{2729C500-F983-491D-BEAA-B23D12ADADFD}", 2300, kTemperature, 0, 0, 200, 0.1, 0x0000FF, 0, IDS_TYPE_PT1000},
    {"Sensor02", u"{2729C501-F983-491D-BEAA-B23D12ADADFD}", 2301, kTemperature, 0, 0, 200, 0.1, 0x0000FF, 1.0 / 5, IDS_TYPE_PT1000},
    {"Sensor03", u"{2729C502-F983-491D-BEAA-B23D12ADADFD}", 2302, kTemperature, 0, 0, 200, 0.1, 0x0000FF, 2.0 / 5, IDS_TYPE_PT1000},
    {"Sensor04", u"{2729C503-F983-491D-BEAA-B23D12ADADFD}", 2303, kTemperature, 0, 0, 200, 0.1, 0x0000FF, 3.0 / 5, IDS_TYPE_PT1000},
    {"Sensor05", u"{2729C504-F983-491D-BEAA-B23D12ADADFD}", 2304, kTemperature, 0, 0, 200, 0.1, 0x0000FF, 4.0 / 5, IDS_TYPE_PT1000},
    {"Sensor06", u"{2729C505-F983-491D-BEAA-B23D12ADADFD}", 2305, kPressure, kBar, 0, 4, 0.001, 0xFF0000, 0, kUnset},
    {"Sensor07", u"{2729C506-F983-491D-BEAA-B23D12ADADFD}", 2306, kTemperature, 0, 0, 200, 0.1, 0x800080, kAsStored, IDS_TYPE_EVALUATION},
    {"Sensor08", u"{2729C507-F983-491D-BEAA-B23D12ADADFD}", 2307, kPressure, kBar, 0, 4, 0.001, 0xFF0000, 33.0 / 50, kUnset},
    {"Sensor09", u"{2729C508-F983-491D-BEAA-B23D12ADADFD}", 2308, kVoltage, 1, 0, 300, 0.1, 0xC0C0C0, 0, kUnset},
    {"Sensor10", u"{2729C509-F983-491D-BEAA-B23D12ADADFD}", 2309, kPressure, kBar, 0, 4, 0.001, 0xFF0000, 33.0 / 100, kUnset},
    {"Sensor12", u"{2729C50B-F983-491D-BEAA-B23D12ADADFD}", 2311, kConductivity, 0, 0.1, 2000, 0.1, 0x00FFFF, 0, kUnset},
};

// Names for all eleven, and the kinds the table uses.
constexpr TableWriterBuild kBuild = {
    .named = 12, .kinds_mask = kBasicKinds | KindBit(kConductivity) | KindBit(kVoltage)};

std::vector<SensorTableRow> BuildTable() {
  std::vector<SensorTableRow> rows;
  for (const Row& row : kRows) {
    // A fraction of 0 still passes through LightenedColour; the NaN of Sensor07 bypasses it and
    // keeps 0x800080 exactly.
    ULONG colour = __builtin_isnan(row.fraction) ? row.base : maths::LightenedColour(row.base, row.fraction);
    // The unset number before the type is the reference, so none is written. Property 5 also stays
    // unset and is filled in from the kind: 1 for conductivity, 0 for the others here.
    rows.push_back({row.key, row.id, row.scale, row.meaning, row.kind, row.unit, row.minimum, row.maximum, colour,
                    kUnsetNumber, row.type});
  }
  return rows;
}

// Built when the module loads, before any model writes it.
const std::vector<SensorTableRow> kTable = BuildTable();

}  // namespace

// The span views a vector filled during static initialisation, so it must not be asked for from
// another file's static initialiser, where the table could still be empty.
std::span<const SensorTableRow> SensorTable() { return kTable; }

HRESULT CNextE9Device::WriteSensors(const CKeloStorage& storage) {
  // The set has no plain rows, so each channel keeps the scale of its table row: a pressure of
  // 2500 becomes 2.5 bar.
  return kit::WriteSensors(storage, {.table = SensorTable(), .build = &kBuild}, false, Model().scale);
}

HRESULT CNextE9Device::SetSerialDefaults(CKeloStoreDeviceConnectionParametersSerial& parameters) {
  SetNumber(parameters.GetStorage(), kSerialBaudRate, kBaud19200);
  return S_OK;
}

HRESULT CNextE9Device::ApplyConnectionDefaults(CKeloStoreDeviceConnection* connection) {
  // The base runs first so that the protocol set below is the one that stays. Its result is what
  // the caller gets, and a failure there does not stop the protocol from being set.
  HRESULT hr = CKitDevice::ApplyConnectionDefaults(connection);
  // The serial transport runs the protocol this property names and does
  // not write it itself.
  if (connection != nullptr) SetProtocol(connection->GetStorage(), kProtocolPoll, true);
  return hr;
}

}  // namespace kelo::devices::kit::next_e9
