/*
 * Describes four sealer models as compile-time constants. Three share one parser and take their
 * family from a small helper that varies only the create function, while the fourth has its own
 * parser, a polling protocol and a fixed sensor table. Sensor rows are single constants so that
 * several tables can reuse them, and each model row joins a family with, where needed, its own
 * sensor set. MakeModelTable turns the rows into the table behind the module's COM class.
 */
#include "devices/entrhal/entrhal_models.h"

#include "platform/contracts/parser_ids.h"
#include "platform/contracts/protocol_ids.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::entrhal {

using kelo::parsers::CLSID_ComParserEntrhalDira;
using kelo::parsers::CLSID_ComParserEntrhalSeal;
using kelo::protocols::CLSID_ComProtocolPollJumoDira;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::ShellFamily;

constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_entrhal_generic")].clsid,
                              .company = 2001};

constexpr const char* kParserSeal = kGuidText<CLSID_ComParserEntrhalSeal>.text;
constexpr const char* kParserDira = kGuidText<CLSID_ComParserEntrhalDira>.text;
constexpr const char* kProtocolJumoDira = kGuidText<CLSID_ComProtocolPollJumoDira>.text;

// One build serves all the tables here; force and speed are added to the basic kinds because the
// Seal rows use both.
constexpr TableWriterBuild kBuild = {
    .named = 6, .kinds_mask = kBasicKinds | KindBit(kForce) | KindBit(kSpeed)};
// Given as the last column of the two Seal temperature rows, after an unset number that merely
// holds the place of the column before it. The EM 20 rows leave both columns out.
constexpr ULONG kPt100 = 30152;
constexpr ULONG kMPerMin = 1;

// clang-format off
constexpr SensorTableRow kSeal01 = {"Sensor01", u"{B6A7B800-80AB-4229-A80F-E968E74EC2CC}", 0.1, 2201, kTemperature, 0, 50, 250, 0x0000FF, kUnsetNumber, kPt100};
// Each row's key and GUID are shared by every table that includes it, so an edit here changes all
// the models using that table.
constexpr SensorTableRow kSeal02 = {"Sensor02", u"{B6A7B801-80AB-4229-A80F-E968E74EC2CC}", 0.1, 2202, kForce, 0, 0, 200, 0xFF0000};
constexpr SensorTableRow kSeal03 = {"Sensor03", u"{B6A7B802-80AB-4229-A80F-E968E74EC2CC}", 0.1, 2203, kTemperature, 0, 50, 250, 0x8000FF, kUnsetNumber, kPt100};
constexpr SensorTableRow kSeal04 = {"Sensor04", u"{B6A7B803-80AB-4229-A80F-E968E74EC2CC}", 0.1, 2204, kForce, 0, 0, 200, 0xFFFF00};
constexpr SensorTableRow kSeal05 = {"Sensor05", u"{B6A7B804-80AB-4229-A80F-E968E74EC2CC}", 0.1, 2205, kSpeed, kMPerMin, 0, 20, 0x00FFFF};
// Same kind, unit and limits as kSeal05; only kV2Sensors includes it, which gives that model two
// speeds.
constexpr SensorTableRow kSeal06 = {"Sensor06", u"{B6A7B805-80AB-4229-A80F-E968E74EC2CC}", 0.1, 2206, kSpeed, kMPerMin, 0, 20, 0x00FF00};
constexpr SensorTableRow kV1Sensors[] = {kSeal01, kSeal02, kSeal03, kSeal04, kSeal05};
// Stored with the speed third; written in key order.
constexpr SensorTableRow kV2Sensors[] = {kSeal01, kSeal02, kSeal06, kSeal03, kSeal04, kSeal05};
// Without kSeal02 and kSeal06 the keys run 01, 03, 04, 05. The gap is kept, so a key means the
// same quantity in all three Seal tables.
constexpr SensorTableRow kV3Sensors[] = {kSeal01, kSeal03, kSeal04, kSeal05};
// Keys are reused with another meaning: Sensor02 is a temperature here but a force in the Seal
// tables.
constexpr SensorTableRow kEm20Sensors[] = {
    {"Sensor01", u"{0DDE10C0-EACB-4D0E-B708-C3AE243883B4}", 0.01, 2201, kTemperature, 0, 0, 250, 0x0000FF},
    {"Sensor02", u"{0DDE10C1-EACB-4D0E-B708-C3AE243883B4}", 0.01, 2203, kTemperature, 0, 0, 250, 0x8000FF},
    {"Sensor03", u"{0DDE10C2-EACB-4D0E-B708-C3AE243883B4}", 0.01, 2207, kTemperature, 0, 0, 250, 0x00FFFF},
};
// clang-format on

constexpr SensorSet kV1 = {.table = kV1Sensors, .build = &kBuild};
// The sets are attached to the model rows, because the Seal families name no sensors of their own.
constexpr SensorSet kV2 = {.table = kV2Sensors, .build = &kBuild};
constexpr SensorSet kV3 = {.table = kV3Sensors, .build = &kBuild};

// Baud rates are indexes into the serial transport's list; the user may
// change them.
constexpr ULONG kBaud9600 = 6;
constexpr ULONG kBaud19200 = 8;
constexpr ULONG kBaud38400 = 9;
constexpr const char* kRecordingClass = "{8002304E-5A1B-4619-AFC7-E9C27A81BF2B}";
// The telegram that ends a session: a 32-bit big-endian length 6 and
// "[QUIT]", in hexadecimal.
constexpr const char* kQuitTelegram = "000000065B515549545D";

constexpr ShellFamily kSealShell = {.serial = {.baud = kBaud19200, .baud_editable = true},
                                    .miscellaneous_class = kRecordingClass};
// Differs from kSealShell in the baud rate alone.
constexpr ShellFamily kSealFastShell = {.serial = {.baud = kBaud38400, .baud_editable = true},
                                        .miscellaneous_class = kRecordingClass};
// The one shell here with socket settings. Its quit telegram is 20 hexadecimal digits, hence 10
// bytes: 00000006 is the length, then 5B 51 55 49 54 5D spells [QUIT]. The length counts the six
// text bytes and not its own four.
constexpr ShellFamily kEm40Shell = {
    .network = {.socket = {.link_caption = true, .port = "34128", .mode = 2, .quit_telegram = kQuitTelegram}},
    .serial = {.baud = kBaud38400, .baud_editable = true},
    .miscellaneous_class = kRecordingClass};
// The protocol applies to the serial line and the socket alike, since it is set for every link.
constexpr ShellFamily kDiraShell = {.network = {.every_protocol = kProtocolJumoDira},
                                    .serial = {.baud = kBaud9600, .baud_editable = true},
                                    .sealing_section = true,
                                    .sealing_limits = true};

constexpr ULONG kSealer = 5;
// Takes the create function as a parameter because the shell options are a template argument of
// shell::Create, which makes each variant a different function. The spec it returns has no
// sensors, so a model of these families must bring its own set.
constexpr FamilySpec Seal(std::unique_ptr<CDeviceBase> (*create)(const ModelSpec&)) {
  return {.create = create, .maker = &kMaker, .parser = kParserSeal, .transports = kSerial | kSocket,
          .category = kSealer, .cycle_counter = false, .model_value = true};
}
constexpr FamilySpec kSeal = Seal(shell::Create<kSealShell>);
constexpr FamilySpec kSealFast = Seal(shell::Create<kSealFastShell>);
constexpr FamilySpec kEm40 = Seal(shell::Create<kEm40Shell>);
// Written out in full, as it has another parser and carries its sensors in the family; its model
// row therefore names none.
constexpr FamilySpec kDira = {.create = shell::Create<kDiraShell>, .maker = &kMaker, .parser = kParserDira,
                              .transports = kSerial | kSocket, .category = kSealer, .cycle_counter = false,
                              .model_value = true, .sensors = {.table = kEm20Sensors, .build = &kBuild}};

// Unlike families, sensor sets are chosen per model: variants 1 and 2 go with kV2 and kV3, and the
// first row keeps the default variant with kV1.
constexpr ModelSpec kModels[] = {
    {.id = "{9203E4C6-6EBD-4785-BF8E-2853BF40A4FF}", .family = &kSeal, .prefix = 2110, .type = 2111,
     .sensors = &kV1},
    {.id = "{A5BB20EE-4E57-4D8E-9151-C1CD64C2ECB7}", .family = &kEm40, .prefix = 2120, .type = 2121, .variant = 1,
     .sensors = &kV2},
    {.id = "{804E8B44-2E6E-44F9-BCDA-F6849CF26DF7}", .family = &kSealFast, .prefix = 2130, .type = 2131,
     .variant = 2, .sensors = &kV3},
    {.id = "{B0543343-69EA-4256-8CF4-5203C1004796}", .family = &kDira, .prefix = 2140, .type = 2141},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

// Both views refer to constants with static storage, so callers may keep them.
std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::entrhal
