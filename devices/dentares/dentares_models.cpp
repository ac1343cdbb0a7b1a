#include "devices/dentares/dentares_models.h"

#include "devices/module_shell/sirona/sirona_family.h"

namespace kelo::devices::dentares {
namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from

constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_dentares_generic")].clsid,
                              .device_id_read_only = true};

constexpr FamilySpec kSirona = sirona::Family(kMaker);

constexpr ModelSpec kModels[] = {
    {.id = "{8912884A-1CF6-4E9D-8333-E5DDB38F9DAF}", .family = &kSirona, .prefix = 2010, .type = 2011},
    {.id = "{9E81E049-9083-4FD6-89D6-837F85473824}", .family = &kSirona, .prefix = 2040, .type = 2041},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::dentares
