/*
 * Defines four models from three families as compile-time rows, and two device classes for what
 * rows can't express. A family supplies the parser, transports and connection defaults; a model
 * adds its id, its texts and, where the family has none, its sensors. The device classes override
 * the hooks that fill in connection defaults: one directs the file transport to the right files,
 * the other turns the socket into a server using settings the administrator may have given.
 * ModelTable() hands out the finished entries.
 */
#include "devices/johnson_n_johnson/johnson_n_johnson_models.h"

#include <array>
#include <string>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/parser_ids.h"
#include "devices/framework/connection_parameters.h"
#include "devices/framework/describe.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/maker_settings.h"
#include "devices/module_shell/shell_device.h"
#include "store/kelo_store_device_connection.h"

namespace kelo::devices::jnj {

using kelo::store::CKeloStoreDeviceConnection;
using kelo::parsers::CLSID_ComParserJnJGeneric;
using kelo::parsers::CLSID_ComParserJnJSterradNx;
using kelo::parsers::CLSID_ComParserJnjNx100;
using kelo::storage::sofNoCreate;
using kelo::storage::spdInvisible;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::ShellFamily;

// Looked up by module name at compile time. It gives the class id for the maker below and also the
// word under which the socket settings are searched, so both stay with the same module.
constexpr const DeviceModuleIdentity& kIdentity = kShellModules[ShellModuleIndex("device_johnson_n_johnson_generic")];
constexpr MakerSpec kMaker = {.module = &kIdentity.clsid, .company = 2001, .device_id_read_only = true};

constexpr const char* kParser100S = kGuidText<CLSID_ComParserJnJGeneric>.text;
constexpr const char* kParserNx = kGuidText<CLSID_ComParserJnJSterradNx>.text;
constexpr const char* kParserNx100 = kGuidText<CLSID_ComParserJnjNx100>.text;

constexpr UINT kTemperatureSensor = 30155;
constexpr UINT kPressureSensor = 30160;
constexpr UINT kPowerSensor = 30190;
constexpr UINT kConcentrationSensor = 30193;
constexpr ULONG kKpa = 1;
constexpr ULONG kMtorr = 4;

// The Sterrad Nx: the evaporator's power is a power in W and the H2O2
// concentration a concentration, as their names say.
// clang-format off
constexpr SensorRow kNxSensors[] = {
    {"Sensor01", 30701, u"{5E54F910-0689-493D-B9E8-048D56903845}", 2201, kTemperatureSensor, kTemperature, 0, 0.01, 0x0000FF, 0, 80},
    {"Sensor02", 30702, u"{5E54F911-0689-493D-B9E8-048D56903845}", 2202, kTemperatureSensor, kTemperature, 0, 0.01, 0x0080FF, 0, 80},
    {"Sensor03", 30703, u"{5E54F912-0689-493D-B9E8-048D56903845}", 2203, kTemperatureSensor, kTemperature, 0, 0.01, 0x00FFFF, 0, 80},
    {"Sensor04", 30704, u"{5E54F913-0689-493D-B9E8-048D56903845}", 2204, kTemperatureSensor, kTemperature, 0, 0.01, 0x1E69D2, 0, 80},
    {"Sensor05", 30705, u"{5E54F914-0689-493D-B9E8-048D56903845}", 2205, kPressureSensor, kPressure, kKpa, 0.1, 0xFF0000, 0, 200},
    {"Sensor06", 30706, u"{5E54F915-0689-493D-B9E8-048D56903845}", 2206, kPressureSensor, kPressure, kKpa, 0.1, 0xFFFF00, 0, 200},
    {"Sensor07", 30707, u"{5E54F916-0689-493D-B9E8-048D56903845}", 2207, kPowerSensor, kPower, 0, 0.1, 0xC0C0C0, 0, 200},
    {"Sensor08", 30708, u"{5E54F917-0689-493D-B9E8-048D56903845}", 2208, kConcentrationSensor, kConcentration, 0, 1, 0x800080, 0, 600},
    {"Sensor09", 30709, u"{5E54F918-0689-493D-B9E8-048D56903845}", 2209, kConcentrationSensor, kConcentration, 0, 1, 0x9314FF, 2000, 6000},
};

// The 100 Nx models differ only in the pressures' unit and maximum.
constexpr std::array<SensorTableRow, 11> Nx100Sensors(ULONG pressure_unit, double pressure_maximum) {
  // The outer braces belong to std::array and the inner ones to the array it holds. A twelfth row
  // would not compile, but a missing one would silently leave an empty row at the end, so the size
  // has to follow the rows. Only Sensor08 to Sensor10 use the parameters: with kKpa and 30 they
  // run from -1 to 30.
  return {{
      {"Sensor01", u"{BABD4B90-D79B-4CF6-878E-B4D2DDE21A4E}", 0.01, 2301, kTemperature, 0, 0, 80, 0x0000FF},
      {"Sensor02", u"{BABD4B91-D79B-4CF6-878E-B4D2DDE21A4E}", 0.01, 2302, kTemperature, 0, 0, 80, 0x0080FF},
      {"Sensor03", u"{BABD4B92-D79B-4CF6-878E-B4D2DDE21A4E}", 0.01, 2303, kTemperature, 0, 0, 80, 0x00FFFF},
      {"Sensor04", u"{BABD4B93-D79B-4CF6-878E-B4D2DDE21A4E}", 0.01, 2304, kTemperature, 0, 0, 80, 0x1E69D2},
      {"Sensor05", u"{BABD4B94-D79B-4CF6-878E-B4D2DDE21A4E}", 0.01, 2305, kTemperature, 0, 0, 80, 0x8000FF},
      {"Sensor06", u"{BABD4B95-D79B-4CF6-878E-B4D2DDE21A4E}", 0.01, 2306, kTemperature, 0, 0, 80, 0x9314FF},
      {"Sensor07", u"{BABD4B96-D79B-4CF6-878E-B4D2DDE21A4E}", 0.01, 2307, kTemperature, 0, 0, 80, 0x00FF00},
      {"Sensor08", u"{BABD4B97-D79B-4CF6-878E-B4D2DDE21A4E}", 0.001, 2308, kPressure, pressure_unit, -1, pressure_maximum, 0xFFFF00},
      {"Sensor09", u"{BABD4B98-D79B-4CF6-878E-B4D2DDE21A4E}", 0.001, 2309, kPressure, pressure_unit, -1, pressure_maximum, 0xFF0000},
      {"Sensor10", u"{BABD4B99-D79B-4CF6-878E-B4D2DDE21A4E}", 0.001, 2310, kPressure, pressure_unit, -1, pressure_maximum, 0xC0C0C0},
      {"Sensor11", u"{BABD4B9A-D79B-4CF6-878E-B4D2DDE21A4E}", 0.01, 2311, kPower, 0, 0, 600, 0x800080},
  }};
}
// clang-format on
constexpr auto kNx100PascalSensors = Nx100Sensors(kKpa, 30);
// Kept as named constants at namespace scope so that the sensor sets below refer to tables that
// live as long as the program.
constexpr auto kNx100TorrSensors = Nx100Sensors(kMtorr, 210);

// Power is added to the basic kinds because Sensor11 is a power sensor; `named` equals the eleven
// rows.
constexpr TableWriterBuild kBuild = {.named = 11, .kinds_mask = kBasicKinds | KindBit(kPower)};
constexpr SensorSet kNx100Pascal = {.table = kNx100PascalSensors, .build = &kBuild};
constexpr SensorSet kNx100Torr = {.table = kNx100TorrSensors, .build = &kBuild};

// The 100S sends with even parity, which the user may change.
constexpr ULONG kSerialParity = 7;
constexpr ULONG kParityEven = 2;
// Replaces a default for the serial connection only. The same family also offers a socket, which
// gets nothing from this list.
constexpr ParameterValue k100SSerial[] = {{.id = kSerialParity, .value = kParityEven, .clear_read_only = true}};
constexpr ReplacedConnectionDefaults k100SDefaults = {.serial = k100SSerial};

// The 100 Nx writes its records as "?????ims.csv" beside a marker file, in
// folders of their own. The file transport leaves these out, so they are
// created: without them no record would be read.
constexpr ULONG kUseMarkerFile = 4;
// As a bit pattern 3 is the two lowest bits, unlike the single bit of the marker flag above; they
// go to different properties, the strategy and the file properties.
constexpr ULONG kRecursiveNoNotification = 3;
class CNx100Device : public shell::CShellDevice {
 public:
  using CShellDevice::CShellDevice;

  // Works on the parameters stored under the device's connection, so the connection has to exist
  // before this is called.
  HRESULT ApplyConnectionDefaultsToDevice(const CKeloStorage& storage) override {
    CKeloStorage file = ParametersOf(ConnectionOf(storage), kClassFileParameters);
    // A device built with another transport has no file parameters. That is not an error, so the
    // method reports success and changes nothing.
    if (!file.IsValid()) return S_OK;
    ForceBits(file, kFileProperties, kUseMarkerFile);
    ForceBits(file, kFileStrategy, kRecursiveNoNotification);
    // Five characters of any kind must come before the fixed ending: 00042ims.csv fits the mask
    // and 42ims.csv does not.
    ForceText(file, kFileMask, "?????ims.csv");
    return S_OK;
  }
};

// The Nx connects to the system: the socket listens on port 6000. It
// listens only on the address the administrator names and accepts only the
// peer named there; neither is built in, so an unset setting leaves the
// transport's own.
// The socket transport takes the peer a server lets in from property 4 and
// the local address it binds to from property 14.
constexpr ULONG kSocketPeer = 4;
constexpr ULONG kSocketListenAddress = 14;
constexpr UINT kServerCaption = 15201;  // "TCP/IP (serveur)"
// Supplies the caption and the addresses, while the port and mode come from kServerShell; the kNx
// family joins the two, and one without the other would give a half-configured server.
class CSterradNxDevice : public shell::CShellDevice {
 public:
  using CShellDevice::CShellDevice;

  HRESULT SetSocketDefaults(CKeloStoreDeviceConnectionParametersSocket& parameters) override {
    // The base class goes first so that the changes below are made on top of its defaults. Its
    // result is what the method returns in every case; the later steps don't alter it.
    HRESULT hr = CShellDevice::SetSocketDefaults(parameters);
    const CKeloStorage& socket = parameters.GetStorage();
    if (!socket.IsValid()) return hr;
    // The caption belongs to the connection and not to its socket parameters, so it is set only
    // when the parameters can name their connection.
    if (CManagedObjectPtr<CKeloStoreDeviceConnection> connection = parameters.GetConnection())
      SetLinkCaption(connection->GetStorage(), kServerCaption, true);
    // Looked up without creating it: a property that isn't there needs no hiding, and creating it
    // would leave an empty peer in the device.
    CKeloProperty address = socket.GetProperty(kSocketPeer, sofNoCreate);
    if (address.IsValid()) Describe(address, {.display = spdInvisible});
    // Each setting is applied on its own. With a listen address given and no peer, property 14 is
    // written and property 4 keeps what the transport put there.
    std::string listen = shell::MakerSetting(kIdentity.maker_word, shell::kListenAddressValue);
    if (!listen.empty()) ForceText(socket, kSocketListenAddress, listen.c_str());
    std::string peer = shell::MakerSetting(kIdentity.maker_word, shell::kPeerValue);
    if (!peer.empty()) ForceText(socket, kSocketPeer, peer.c_str());
    return hr;
  }
};

constexpr ShellFamily kPlainShell = {};
// Mode 1 goes with the listening side described above, and the port is the one the device connects
// to.
constexpr ShellFamily kServerShell = {.network = {.socket = {.port = "6000", .mode = 1}}};

constexpr ULONG kPlasma = 6;
// Names no sensors, and neither does its model row. Serial and socket are combined as bits, so a
// device may be built with either.
constexpr FamilySpec k100S = {.create = shell::Create<kPlainShell>, .maker = &kMaker, .parser = kParser100S,
                              .transports = kSerial | kSocket, .category = kPlasma, .display = false,
                              .connection_defaults = &k100SDefaults};
// Passes its sensors as `rows`, the longer SensorRow layout with an extra number per sensor, where
// the 100 Nx sets use `table`; the two layouts are not interchangeable.
constexpr FamilySpec kNx = {.create = shell::CreateAs<kServerShell, CSterradNxDevice>, .maker = &kMaker,
                            .parser = kParserNx, .transports = kSocket, .category = kPlasma,
                            .sensors = {.rows = kNxSensors}};
// Leaves the sensors out because its two models need different pressure units; each model row
// brings its own set.
constexpr FamilySpec kNx100 = {.create = shell::CreateAs<kPlainShell, CNx100Device>, .maker = &kMaker,
                               .parser = kParserNx100, .transports = kFile, .category = kPlasma};

// The last two rows share family and prefix and differ in id, type text, variant and sensor set. A
// further 100 Nx model therefore needs its own `sensors`, or it would have none.
constexpr ModelSpec kModels[] = {
    {.id = "{ACB7C167-8817-11DA-AFFA-00E07D7266A6}", .family = &k100S, .prefix = 2000, .type = 2002},
    {.id = "{C9867518-E71F-4931-88F8-B460ED1B495F}", .family = &kNx, .prefix = 2010, .type = 2012},
    {.id = "{2736E5DD-E0EC-4EC4-8776-91C78AA9FC0C}", .family = &kNx100, .prefix = 2020, .type = 2022, .variant = 0,
     .sensors = &kNx100Pascal},
    {.id = "{92752117-002D-4A54-A54E-A7C0AA4F0BE6}", .family = &kNx100, .prefix = 2020, .type = 2023, .variant = 1,
     .sensors = &kNx100Torr},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

// Both views refer to constants with static lifetime, so they stay valid and the caller owns
// nothing.
std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::jnj
