#include "devices/castellini/castellini_models.h"

#include "devices/module_shell/cefla/cefla_family.h"

namespace kelo::devices::castellini {
namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from

constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_castellini_generic")].clsid,
                              .company = cefla::kCompany};

constexpr FamilySpec kAutoclave = {.create = shell::CreateAs<cefla::kCeflaShell, cefla::CCeflaDevice>,
                                   .maker = &kMaker, .parser = cefla::kParserCefla, .transports = kSerial | kSocket,
                                   .category = 2};

constexpr ModelSpec kModels[] = {
    {.id = "{7C53B11F-5C24-40EB-BA2E-44595F5B3967}", .family = &kAutoclave, .prefix = cefla::kPrefix, .type = cefla::kType,
     .variant = 0},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::castellini
