/*
 * Describes one washer model as linked constant rows: the model points to its family, and the
 * family to its maker and connection defaults. MakeModelTable turns the rows into the entries the
 * COM class reads through ModelTable, while Models gives out the rows themselves.
 */
#include "devices/mtd/mtd_models.h"

#include "platform/contracts/parser_ids.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::mtd {

using kelo::parsers::CLSID_ComParserMtdStoma;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::ShellFamily;

constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_mtd_generic")].clsid,
                              .company = 2001};

// The value is an index into the list of rates, not the rate itself; writing 38400 here would be
// wrong.
constexpr ParameterValue kStomaSerial[] = {{.id = kSerialBaudRate, .value = 9}};  // 38400 baud
constexpr ReplacedConnectionDefaults kStomaDefaults = {.serial = kStomaSerial};

constexpr ShellFamily kPlainShell = {};

constexpr FamilySpec kStoma = {.create = shell::Create<kPlainShell>, .maker = &kMaker,
                               .parser = kGuidText<CLSID_ComParserMtdStoma>.text, .transports = kSerial | kSocket,
                               .category = 3, .display = false, .connection_defaults = &kStomaDefaults};

constexpr ModelSpec kModels[] = {
    {.id = "{2592C933-3667-40C7-BD89-8208645112D2}", .family = &kStoma, .prefix = 2010, .type = 2012},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

// Both spans view constants of static storage, so callers may keep them.
std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::mtd
