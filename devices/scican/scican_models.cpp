/*
 * Describes the SciCan models as constant rows. Each model row points to a family row, which names
 * the create function, maker, parser and transports and may add sensors or connection defaults.
 * Numbers such as .type = 2240 are keys of the module's string table. The model table is derived
 * from the rows at compile time, and the two functions at the end hand out views of these static
 * arrays.
 */
#include "devices/scican/scican_models.h"

#include "platform/contracts/parser_ids.h"
#include "devices/framework/describe.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::scican {

using kelo::parsers::CLSID_ComParserMocomGeneric;
using kelo::parsers::CLSID_ComParserSciCanHydrim;
using kelo::parsers::CLSID_ComParserSciCanRegEx;
using kelo::parsers::CLSID_ComParserSciCanStatim;
using kelo::storage::spcCombo;
using kelo::storage::spdDevice;
using kelo::storage::spdInvisible;
using kelo::storage::spdSurveillance;
using kelo::storage::sptEnum;
using kelo::corelib::CKeloProperty;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::ShellFamily;

// The module is looked up by the same name that the header uses for the COM class, so the two must
// change together.
constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_scican_generic")].clsid,
                              .company = 2001};

// The Statim and Hydrim parsers are installed by no component; the models
// only name them.
constexpr const char* kParserStatim = kGuidText<CLSID_ComParserSciCanStatim>.text;
constexpr const char* kParserHydrim = kGuidText<CLSID_ComParserSciCanHydrim>.text;
constexpr const char* kParserRegEx = kGuidText<CLSID_ComParserSciCanRegEx>.text;
constexpr const char* kParserMocom = kGuidText<CLSID_ComParserMocomGeneric>.text;

// kBravoSensors has five rows, and the tests look for the names "Capteur 1" to "Capteur 5" in the
// devices built from it.
constexpr TableWriterBuild kBuild = {.named = 5, .kinds_mask = kBasicKinds};
// Last column of the four temperature rows. The pressure row stops two columns earlier and takes
// the row type's defaults there.
constexpr ULONG kPt100 = 30152;

// clang-format off
constexpr SensorTableRow kBravoSensors[] = {
    {"Sensor01", u"{7F293A13-28A3-4D02-8713-1C6BE898E321}", 0.1, 2601, kTemperature, 0, 0, 190, 0x0000FF, kUnsetNumber, kPt100},
    {"Sensor02", u"{7F293A14-28A3-4D02-8713-1C6BE898E321}", 0.1, 2602, kTemperature, 0, 0, 190, 0xC0C0C0, kUnsetNumber, kPt100},
    {"Sensor03", u"{7F293A15-28A3-4D02-8713-1C6BE898E321}", 0.1, 2603, kTemperature, 0, 0, 190, 0x00FFFF, kUnsetNumber, kPt100},
    {"Sensor04", u"{7F293A16-28A3-4D02-8713-1C6BE898E321}", 0.1, 2604, kTemperature, 0, 0, 190, 0x00FF00, kUnsetNumber, kPt100},
    {"Sensor05", u"{7F293A17-28A3-4D02-8713-1C6BE898E321}", 1.0, 2605, kPressure, 1, 0, 400, 0xFF0000},
};
// clang-format on

// The washers' serial control lines on; other links keep the transport's.
constexpr ULONG kControlLinesOn = 2;
constexpr ParameterValue kWasherSerial[] = {{.id = kSerialControlLines, .value = kControlLinesOn}};
// Both kHydrim and kRegEx point here, so a change reaches both washer families. Only .serial is
// filled, which leaves a socket connection untouched.
constexpr ReplacedConnectionDefaults kWasherDefaults = {.serial = kWasherSerial};

// The Hydrim's subtype is a choice the user sees in surveillance.
class CHydrimDevice : public shell::CShellDevice {
 public:
  using CShellDevice::CShellDevice;

  // Fills information property 15 for the Hydrim rows. The value is set to 0 here, not read from
  // the row's .variant, and the newlines in the format separate the four choices. The caller gets
  // the result of the last call, SetType.
  bool WriteVariant(const CKeloProperty& property) override {
    property.SetName("Subtype");
    property.SetValueULong(0, false, true);
    property.SetDefaultULong(0);
    property.SetFormat("Default\nLazy\nNo Postfix\nUnknown");
    property.SetDisplay(spdSurveillance | spdDevice | spdInvisible);
    property.SetControl(spcCombo);
    return property.SetType(sptEnum);
  }
};

// Every family passes this one value as a template argument, so it has to stay a compile-time
// constant.
constexpr ShellFamily kPlainShell = {};

// With no sensor table and .display off, a new Statim has neither a sensors nor a display section.
constexpr FamilySpec kStatim = {.create = shell::Create<kPlainShell>, .maker = &kMaker, .parser = kParserStatim,
                                .transports = kSerial | kSocket, .category = 2, .display = false};
// The only family with a sensor table. It leaves .display at its default, and its devices carry a
// chart inside the display section.
constexpr FamilySpec kBravo = {.create = shell::Create<kPlainShell>, .maker = &kMaker, .parser = kParserMocom,
                               .transports = kSerial | kSocket, .category = 2,
                               .sensors = {.table = kBravoSensors, .build = &kBuild}};
// CreateAs puts CHydrimDevice in place of the plain shell device; without it the WriteVariant
// override above would not run.
constexpr FamilySpec kHydrim = {.create = shell::CreateAs<kPlainShell, CHydrimDevice>, .maker = &kMaker,
                                .parser = kParserHydrim, .transports = kSerial | kSocket, .category = 3,
                                .display = false, .connection_defaults = &kWasherDefaults};
// Shares category and serial defaults with the Hydrims but is created as a plain shell device, so
// it gets no named subtype.
constexpr FamilySpec kRegEx = {.create = shell::Create<kPlainShell>, .maker = &kMaker, .parser = kParserRegEx,
                               .transports = kSerial | kSocket, .category = 3, .display = false,
                               .connection_defaults = &kWasherDefaults};

constexpr UINT kPrefix = 2100;  // "STA - "

// Rows with a .variant get a subtype in information property 15, rows without one have none. For
// example, the last row has type 2241, "BRAVO G4", and variant 1, which the tests read back as 1.
constexpr ModelSpec kModels[] = {
    {.id = "{CE3545BB-708A-49C0-8F4A-5405001E4B64}", .family = &kStatim, .prefix = kPrefix, .type = 2200},
    {.id = "{AEFBD51E-169D-4553-876E-97979BDA63B9}", .family = &kStatim, .prefix = kPrefix, .type = 2201},
    {.id = "{634E06BE-19F0-4787-881B-C1EF9F5E5126}", .family = &kStatim, .prefix = kPrefix, .type = 2202},
    {.id = "{8B280F79-1C68-4D05-AC63-846FE73F7BDF}", .family = &kHydrim, .prefix = kPrefix, .type = 2220,
     .variant = 0},
    {.id = "{69925531-C675-4385-952D-FB91DB406BD9}", .family = &kHydrim, .prefix = kPrefix, .type = 2222,
     .variant = 0},
    {.id = "{EA535FA1-ADE2-4739-B464-EC95BEB33998}", .family = &kRegEx, .prefix = kPrefix, .type = 2221},
    {.id = "{913138B9-8F92-4893-A6F0-D78268A00FA6}", .family = &kBravo, .prefix = kPrefix, .type = 2240,
     .variant = 0},
    {.id = "{0CC50A93-503A-453D-9F6F-4F72E1043F8A}", .family = &kBravo, .prefix = kPrefix, .type = 2241,
     .variant = 1},
};

// Takes the rows as a template argument, so a model added to kModels enters the table without a
// second list to maintain.
constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

// The header passes this function's address to the COM class template, so its signature must fit
// there. The span stays valid because kTable is static.
std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::scican
