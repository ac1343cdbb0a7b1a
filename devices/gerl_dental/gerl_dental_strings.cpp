// The GERL Dental module's own texts (French build).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::gerl_dental {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kGerlStrings[] = {
    {100, u"DeviceGerlDentalGeneric"},
    {2000, u"GERL Dental"},
    {2041, u"GL - "},
    {2043, u"GERLoCLAV"},
};
// clang-format on

}  // namespace

KELO_SHELL_STRING_TABLE(kGerlStrings);

}  // namespace kelo::devices::gerl_dental
