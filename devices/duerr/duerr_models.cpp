/*
 * Builds, as compile-time constants, the descriptions of four device models from three families.
 * Sensor rows, connection settings and shell options feed a family spec, each model row points at
 * its family, and MakeModelTable turns the rows into the table that the module's COM class is
 * given. Everything links by pointer to constants in this namespace, so the two accessors at the
 * end hand out views that stay valid for the whole run.
 */
#include "devices/duerr/duerr_models.h"

#include "platform/contracts/parser_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "platform/contracts/transport_ids.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::duerr {

using kelo::parsers::CLSID_ComParserDuerrGeneric;
using kelo::parsers::CLSID_ComParserDuerrHc50;
using kelo::parsers::CLSID_ComParserDuerrHc90;
using kelo::protocols::CLSID_ComProtocolHttpDuerrHc50;
using kelo::protocols::CLSID_ComProtocolPollDuerrHc90;
using kelo::transports::CLSID_ComCommunicationSocketSerial;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::ShellFamily;

// The module is looked up by name during compilation, with the same name the header uses for the
// COM class, so both must change together. 2001 is an id in the module's own string table, the
// maker's name.
constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_duerr_generic")].clsid,
                              .company = 2001};

constexpr const char* kParserSealer = kGuidText<CLSID_ComParserDuerrGeneric>.text;
constexpr const char* kParserHc50 = kGuidText<CLSID_ComParserDuerrHc50>.text;
constexpr const char* kParserHc90 = kGuidText<CLSID_ComParserDuerrHc90>.text;
constexpr const char* kProtocolHc50 = kGuidText<CLSID_ComProtocolHttpDuerrHc50>.text;
constexpr const char* kProtocolHc90 = kGuidText<CLSID_ComProtocolPollDuerrHc90>.text;
// The sealers' link: the second class of the socket transport's library.
constexpr const char* kSealerLink = kGuidText<CLSID_ComCommunicationSocketSerial>.text;

// Shared by all three families. The mask has a bit for each kind used in the rows below:
// temperature, force and speed for the sealers, temperature and pressure for the autoclaves.
constexpr TableWriterBuild kBuild = {
    .named = 3, .kinds_mask = KindBit(kTemperature) | KindBit(kPressure) | KindBit(kForce) | KindBit(kSpeed)};

// clang-format off
constexpr SensorTableRow kSealerSensors[] = {
    {"Sensor01", u"{89A9A610-1685-460E-BCEA-DA465943F39F}", 1, 30809, kTemperature, 0, 50, 220, 0x0000FF},
    {"Sensor02", u"{89A9A611-1685-460E-BCEA-DA465943F39F}", 1, 30851, kForce, 0, 50, 230, 0xFF0000},
    {"Sensor03", u"{89A9A612-1685-460E-BCEA-DA465943F39F}", 1, 30880, kSpeed, 5, 0, 200, 0x00FF00},
};
constexpr SensorTableRow kHc50Sensors[] = {
    {"Sensor01", u"{14581A10-4499-4A67-B596-0C1F650E0BF3}", 0.1, 30809, kTemperature, 0, 0, 150, 0x0000FF},
    {"Sensor02", u"{14581A11-4499-4A67-B596-0C1F650E0BF3}", 0.1, 30852, kPressure, 1, 0, 350, 0xFF0000},
};
// The keys need not follow the row position: the second row here is Sensor04, yet the tests expect
// its French name to be "Capteur 2".
constexpr SensorTableRow kHc90Sensors[] = {
    {"Sensor01", u"{89A9A610-1685-460E-BCEA-DA465943F39F}", 0.01, 30809, kTemperature, 0, 0, 180, 0x0000FF},
    {"Sensor04", u"{89A9A613-1685-460E-BCEA-DA465943F39F}", 0.01, 30852, kPressure, 1, 0, 400, 0xFF0000},
};
// clang-format on

// 19200 baud, which the user may change, where the link has serial parameters.
constexpr ParameterValue kSealerSerial[] = {{.id = kSerialBaudRate, .value = 8, .clear_read_only = true}};
// Only the sealers point at these defaults; the autoclave families leave the field unset.
constexpr ReplacedConnectionDefaults kSealerDefaults = {.serial = kSealerSerial};

// Replaces just the class behind the socket link. No protocol, port or mode is given here, while
// the tests expect an empty protocol, port 4001 and mode 2 on this link.
constexpr ShellFamily kSealerShell = {.network = {.socket_class = kSealerLink}, .sealing_section = true};
// The protocol is named on every link, trace included, whereas port and mode belong to the socket
// alone.
constexpr ShellFamily kHc50Shell = {
    .network = {.socket = {.link_caption = true, .port = "80", .mode = 3}, .every_protocol = kProtocolHc50}};
constexpr ShellFamily kHc90Shell = {
    .network = {.socket = {.port = "8080", .mode = 2}, .every_protocol = kProtocolHc90, .caption_on_socket = true}};

// The shell options are a template argument, so each family gets a create function of its own.
constexpr FamilySpec kSealer = {.create = shell::Create<kSealerShell>, .maker = &kMaker, .parser = kParserSealer,
                                .transports = kSocket, .category = 5, .model_value = true,
                                .sensors = {.table = kSealerSensors, .build = &kBuild},
                                .connection_defaults = &kSealerDefaults};
constexpr FamilySpec kHc50 = {.create = shell::Create<kHc50Shell>, .maker = &kMaker, .parser = kParserHc50,
                              .transports = kSocket, .category = 2,
                              .sensors = {.table = kHc50Sensors, .build = &kBuild}};
constexpr FamilySpec kHc90 = {.create = shell::Create<kHc90Shell>, .maker = &kMaker, .parser = kParserHc90,
                              .transports = kSocket, .category = 2,
                              .sensors = {.table = kHc90Sensors, .build = &kBuild}};

constexpr UINT kPrefix = 2110;  // "DRR -"

// The two sealers differ only in id and type text (2121 and 2122), so a change to kSealer reaches
// both.
constexpr ModelSpec kModels[] = {
    {.id = "{F2070C6D-5BAC-493D-9DFC-E6BCCBEEE0DC}", .family = &kSealer, .prefix = kPrefix, .type = 2121},
    {.id = "{36884578-706F-433D-94AA-8C079AEE9B43}", .family = &kSealer, .prefix = kPrefix, .type = 2122},
    {.id = "{1A842B75-59E7-4D11-90A9-9C56A688303F}", .family = &kHc90, .prefix = kPrefix, .type = 2131},
    {.id = "{FC893091-D178-4895-A165-A38BF3F33F74}", .family = &kHc50, .prefix = kPrefix, .type = 2141},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::duerr
