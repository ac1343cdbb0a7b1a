#include "devices/dental_x/dental_x_models.h"

#include "devices/module_shell/sirona/sirona_family.h"

namespace kelo::devices::dental_x {
namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from

constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_dental_x_generic")].clsid,
                              .device_id_read_only = true};

constexpr FamilySpec kSirona = sirona::Family(kMaker);

constexpr ModelSpec kModels[] = {
    {.id = "{B9B8E3AF-1D6D-4E71-8586-E758818246DD}", .family = &kSirona, .prefix = 2010, .type = 2011},
    {.id = "{BDF17627-EFB8-4CCA-86A8-30322E20F558}", .family = &kSirona, .prefix = 2040, .type = 2041},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::dental_x
