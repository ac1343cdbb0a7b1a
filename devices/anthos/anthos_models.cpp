#include "devices/anthos/anthos_models.h"

#include "devices/module_shell/cefla/cefla_family.h"

namespace kelo::devices::anthos {
namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from

constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_anthos_generic")].clsid,
                              .company = cefla::kCompany};

constexpr FamilySpec kAutoclave = {.create = shell::CreateAs<cefla::kCeflaShell, cefla::CCeflaDevice>,
                                   .maker = &kMaker, .parser = cefla::kParserCefla, .transports = kSerial | kSocket,
                                   .category = 2};

constexpr ModelSpec kModels[] = {
    {.id = "{B34D659E-BAB6-4982-8BD3-EDE2C669C191}", .family = &kAutoclave, .prefix = cefla::kPrefix, .type = cefla::kType,
     .variant = 0},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::anthos
