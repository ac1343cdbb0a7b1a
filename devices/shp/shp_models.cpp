/*
 * Defines the Laboklav models as constant rows and the connection defaults they share. Each model
 * names one of three sensor sets and the key of the sensor that feeds its F0 value; everything
 * else comes from the single family, whose create entry makes a CDeviceShpLaboklav. That class
 * adds two overrides to the kit's device: one presets the serial speed, the other names the poll
 * protocol for the connection. The model rows become the entry table at compile time.
 */
#include "devices/shp/shp_models.h"

#include "devices/framework/connection_parameters.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_kit/kit_strings.h"
#include "devices/shp/shp_ids.h"
#include "devices/shp/shp_strings.h"
#include "store/kelo_store_device_connection.h"

namespace kelo::devices::shp {

using kelo::store::CKeloStoreDeviceConnection;

namespace {

using namespace kelo::devices::kit;
using T = SensorTableRow;

constexpr MakerSpec kMaker = {.module = &CLSID_ComDeviceShpGeneric};

// Every table: scale 0.1; temperatures 0 to 180 °C, pressures 0 to 400 kPa,
// the conductivity 0.001 to 2000 µS/cm; ids counting up from ...D0.
constexpr T Temperature(const char* key, const char16_t* id, UINT meaning, ULONG colour) {
  // With a scale of 0.1 a stored sample of 1001 stands for 100.1 °C. The range is given in
  // degrees, not in stored units.
  return {key, id, 0.1, meaning, kTemperature, 0, 0, 180, colour};
}
constexpr T Pressure(const char* key, const char16_t* id, UINT meaning, ULONG colour) {
  return {key, id, 0.1, meaning, kPressure, 1, 0, 400, colour};
}
constexpr T Conductivity(const char* key, const char16_t* id, UINT meaning, ULONG colour) {
  return {key, id, 0.1, meaning, kConductivity, 0, 0.001, 2000, colour};
}
// The ids go with the position, not with the quantity: kId5 is used for Sensor05 in every table,
// whether that is Tn1, Tm1 or Tf. The digit that changes is one less than the number in the name,
// so kId1 has D0 and kId9 has D8.
constexpr const char16_t* kId1 = u"{726EF8D0-C4F1-4997-A2B1-EE6603F4F36B}";
constexpr const char16_t* kId2 = u"{726EF8D1-C4F1-4997-A2B1-EE6603F4F36B}";
constexpr const char16_t* kId3 = u"{726EF8D2-C4F1-4997-A2B1-EE6603F4F36B}";
constexpr const char16_t* kId4 = u"{726EF8D3-C4F1-4997-A2B1-EE6603F4F36B}";
constexpr const char16_t* kId5 = u"{726EF8D4-C4F1-4997-A2B1-EE6603F4F36B}";
constexpr const char16_t* kId6 = u"{726EF8D5-C4F1-4997-A2B1-EE6603F4F36B}";
constexpr const char16_t* kId7 = u"{726EF8D6-C4F1-4997-A2B1-EE6603F4F36B}";
constexpr const char16_t* kId8 = u"{726EF8D7-C4F1-4997-A2B1-EE6603F4F36B}";
constexpr const char16_t* kId9 = u"{726EF8D8-C4F1-4997-A2B1-EE6603F4F36B}";

// Used by the hidden old model alone. Compared with the other two tables, the colours of Sensor02
// and Sensor04 are swapped, so the rows cannot simply be shared.
constexpr T kLaboklav0[] = {
    Temperature("Sensor01", kId1, IDS_TK, 0x0000FF), Temperature("Sensor02", kId2, IDS_TR, 0x00FFFF),
    Pressure("Sensor03", kId3, IDS_PK, 0xFF0000),    Temperature("Sensor04", kId4, IDS_TG, 0x0080FF),
    Temperature("Sensor05", kId5, IDS_TN1, 0x8000FF), Temperature("Sensor06", kId6, IDS_TN2, 0x9314FF),
};
constexpr T kLaboklav1[] = {
    Temperature("Sensor01", kId1, IDS_TK, 0x0000FF), Temperature("Sensor02", kId2, IDS_TR, 0x0080FF),
    Pressure("Sensor03", kId3, IDS_PK, 0xFF0000),    Temperature("Sensor04", kId4, IDS_TG, 0x00FFFF),
    Temperature("Sensor05", kId5, IDS_TM1, 0x00FF00), Temperature("Sensor06", kId6, IDS_TM2, 0x80FF00),
    Temperature("Sensor07", kId7, IDS_TPP, 0xC0C0C0),
};
// The first four sensors match kLaboklav1, but from Sensor05 on the same keys mean other
// quantities: Sensor05 is Tf here and Tm1 there.
constexpr T kLaboklav2[] = {
    Temperature("Sensor01", kId1, IDS_TK, 0x0000FF), Temperature("Sensor02", kId2, IDS_TR, 0x0080FF),
    Pressure("Sensor03", kId3, IDS_PK, 0xFF0000),    Temperature("Sensor04", kId4, IDS_TG, 0x00FFFF),
    Temperature("Sensor05", kId5, IDS_TF, 0x00FF00), Temperature("Sensor06", kId6, IDS_TO, 0x80FF00),
    Temperature("Sensor07", kId7, IDS_TM, 0xC0C0C0), Pressure("Sensor08", kId8, IDS_PG, 0xFFFF00),
    Conductivity("Sensor09", kId9, IDS_WQ, 0x800080),
};
// One build serves all three sets. The conductivity bit is there for Sensor09, which only
// kLaboklav2 has.
constexpr TableWriterBuild kTableBuild = {.named = 9, .kinds_mask = kBasicKinds | KindBit(kConductivity)};
constexpr SensorSet kSensors0 = {.table = kLaboklav0, .build = &kTableBuild};
constexpr SensorSet kSensors1 = {.table = kLaboklav1, .build = &kTableBuild};
constexpr SensorSet kSensors2 = {.table = kLaboklav2, .build = &kTableBuild};

// The F0 value starts from the accumulator's own defaults.
const ZeroValueSpec kF0 = ZeroValueSpecOf(maths::CZeroValueF(), IDS_F0_VALUE);

// Holds the address of kF0, which is a constant even though kF0 itself is only const. Its contents
// may be filled at start-up, so code that runs during static initialisation elsewhere should not
// read them through this family.
constexpr FamilySpec kLaboklav = {.create = Create<CDeviceShpLaboklav>, .maker = &kMaker, .parser = kParserLaboklav,
                              .transports = kSerial | kSocket, .category = 2, .zero_value = &kF0,
                              .zero_value_on_update = true};

// The sensor key is looked up in the model's own set and has to agree with the quantity in the
// type text. The 55L Tf model takes Sensor05, which is Tf in kLaboklav2; with kSensors1 the same
// key would mean Tm1, and F0 would be computed from the wrong probe with no error at compile time.
// The two Tr models use Sensor02 in the same way.
constexpr ModelSpec kModels[] = {
    {.id = "{B9C19BF8-0966-4675-B0D1-97261F73636B}", .family = &kLaboklav, .prefix = IDS_PREFIX,
     .type = IDS_TYPE_25_TK, .sensor_key = u"Sensor01", .sensors = &kSensors1},
    {.id = "{4E8E5F8D-6CF7-411C-AA6D-C40C983B905E}", .family = &kLaboklav, .prefix = IDS_PREFIX,
     .type = IDS_TYPE_25_TR, .sensor_key = u"Sensor02", .sensors = &kSensors1},
    {.id = "{C718A4B4-810F-4B3F-8F20-E8D7C6118DFE}", .family = &kLaboklav, .prefix = IDS_PREFIX,
     .type = IDS_TYPE_55_TF, .sensor_key = u"Sensor05", .sensors = &kSensors2},
    {.id = "{3DD8C6DF-56E2-44CC-B966-1FC380EDE7D5}", .family = &kLaboklav, .prefix = IDS_PREFIX,
     .type = IDS_TYPE_55_TK, .sensor_key = u"Sensor01", .sensors = &kSensors2},
    {.id = "{0633A84F-F4A3-4F88-A3A0-3DC116773C97}", .family = &kLaboklav, .prefix = IDS_PREFIX,
     .type = IDS_TYPE_55_TR, .sensor_key = u"Sensor02", .sensors = &kSensors2},
    {.id = "{F4B0AEB7-CF55-44C5-8FB7-5FA47E66FA70}", .family = &kLaboklav, .prefix = IDS_PREFIX,
     .type = IDS_TYPE_25_OLD_TK, .flags = DeviceModelEntry::kHidden, .sensor_key = u"Sensor01",
     .sensors = &kSensors0},
};

constexpr auto kTable = MakeModelTable<kModels>();

// The connection property takes a code, not the speed itself: 11 is written for 57600 baud.
constexpr ULONG kBaud57600 = 11;

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

// Presets the baud rate alone and does not call the base version; the other serial parameters stay
// as they were passed in.
HRESULT CDeviceShpLaboklav::SetSerialDefaults(CKeloStoreDeviceConnectionParametersSerial& parameters) {
  SetNumber(parameters.GetStorage(), kSerialBaudRate, kBaud57600);
  return S_OK;
}

// The base runs first, so the protocol written afterwards has the last word. It is written even if
// the base reports a failure, and that result is still what the caller gets. A null connection
// skips only the protocol; the base is called with it all the same. Because this does not depend
// on the transport, serial and socket connections both get the protocol.
HRESULT CDeviceShpLaboklav::ApplyConnectionDefaults(CKeloStoreDeviceConnection* connection) {
  HRESULT hr = CKitDevice::ApplyConnectionDefaults(connection);
  // The serial transport runs the protocol this property names; a
  // transport that did not write it would leave the device unpolled.
  if (connection != nullptr) SetProtocol(connection->GetStorage(), kProtocolPollLaboklav, true);
  return hr;
}

}  // namespace kelo::devices::shp
