#include "devices/pluradent/pluradent_models.h"

#include "platform/contracts/parser_ids.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::pluradent {

using kelo::parsers::CLSID_ComParserEntrhalSeal;
using kelo::parsers::CLSID_ComParserFaroNisea;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::ShellFamily;

constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_pluradent_generic")].clsid};

constexpr const char* kParserEntrhalSeal = kGuidText<CLSID_ComParserEntrhalSeal>.text;
constexpr const char* kParserNisea = kGuidText<CLSID_ComParserFaroNisea>.text;

constexpr TableWriterBuild kBuild = {
    .named = 6, .kinds_mask = kBasicKinds | KindBit(kForce) | KindBit(kSpeed)};
constexpr ULONG kPt100 = 30152;
constexpr ULONG kMPerMin = 1;

// Stored with the speed second to last; written in key order.
// clang-format off
constexpr SensorTableRow kSealerSensors[] = {
    {"Sensor01", u"{B6A7B800-80AB-4229-A80F-E968E74EC2CC}", 0.1, 2201, kTemperature, 0, 50, 250, 0x0000FF, kUnsetNumber, kPt100},
    {"Sensor02", u"{B6A7B801-80AB-4229-A80F-E968E74EC2CC}", 0.1, 2202, kForce, 0, 0, 200, 0xFF0000},
    {"Sensor06", u"{B6A7B805-80AB-4229-A80F-E968E74EC2CC}", 0.1, 2206, kSpeed, kMPerMin, 0, 20, 0x00FF00},
    {"Sensor03", u"{B6A7B802-80AB-4229-A80F-E968E74EC2CC}", 0.1, 2203, kTemperature, 0, 50, 250, 0x8000FF, kUnsetNumber, kPt100},
    {"Sensor04", u"{B6A7B803-80AB-4229-A80F-E968E74EC2CC}", 0.1, 2204, kForce, 0, 0, 200, 0xFFFF00},
    {"Sensor05", u"{B6A7B804-80AB-4229-A80F-E968E74EC2CC}", 0.1, 2205, kSpeed, kMPerMin, 0, 20, 0x00FFFF},
};
constexpr SensorTableRow kNiseaSensors[] = {
    {"Sensor01", u"{271E2AB0-E7F3-4D04-8AC4-601E8B440B4A}", 0.1, 30850, kPressure, 1, 0, 350, 0xFF0000},
    {"Sensor02", u"{271E2AB1-E7F3-4D04-8AC4-601E8B440B4A}", 0.1, 30803, kTemperature, 0, 0, 170, 0x0000FF},
};
// clang-format on

// The telegram that ends a session: a 32-bit big-endian length 6 and
// "[QUIT]", in hexadecimal.
constexpr const char* kQuitTelegram = "000000065B515549545D";
// The sealer's baud rate is the user's to change, starting at 38400.
constexpr ULONG kBaud38400 = 9;
constexpr ShellFamily kSealShell = {
    .network = {.socket = {.link_caption = true, .port = "34128", .mode = 2, .quit_telegram = kQuitTelegram}},
    .serial = {.baud = kBaud38400, .baud_editable = true},
    .miscellaneous_class = "{8002304E-5A1B-4619-AFC7-E9C27A81BF2B}"};
constexpr ShellFamily kPlainShell = {};

constexpr FamilySpec kSeal = {.create = shell::Create<kSealShell>, .maker = &kMaker,
                              .parser = kParserEntrhalSeal, .transports = kSerial | kSocket, .category = 5,
                              .cycle_counter = false, .model_value = true,
                              .sensors = {.table = kSealerSensors, .build = &kBuild}};
constexpr FamilySpec kNisea = {.create = shell::Create<kPlainShell>, .maker = &kMaker, .parser = kParserNisea,
                               .transports = kSerial | kSocket, .category = 2,
                               .sensors = {.table = kNiseaSensors, .build = &kBuild}};

constexpr ModelSpec kModels[] = {
    // Not offered; storages of it are still opened.
    {.id = "{D492B2BE-6D9E-4FAF-83AD-25AA6F04A5A1}", .family = &kSeal, .prefix = 2110, .type = 2111, .variant = 1,
     .flags = DeviceModelEntry::kHidden},
    {.id = "{3A1E6EEC-4F66-4B09-847A-56A832FAFEBE}", .family = &kNisea, .prefix = 2100, .type = 2101},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::pluradent
