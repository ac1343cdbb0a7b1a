/*
 * Builds the module's one-row model table at compile time and hands out the rows and the table as
 * spans. The maker feeds the family and the row points at the family, so they are defined in that
 * order with static storage.
 */
#include "devices/kavo_dental_gmbh/kavo_dental_gmbh_models.h"

#include "devices/module_shell/sirona/sirona_family.h"

namespace kelo::devices::kavo {
namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from

constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_kavo_dental_gmbh_generic")].clsid,
                              .device_id_read_only = true};

constexpr FamilySpec kSirona = sirona::Family(kMaker);

constexpr ModelSpec kModels[] = {
    {.id = "{188F9A98-4F7A-4E90-96C2-EA9C82FA2ABC}", .family = &kSirona, .prefix = 2010, .type = 2011},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::kavo
