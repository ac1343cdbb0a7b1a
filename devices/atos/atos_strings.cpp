// The AT-OS module's own texts (French build).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::atos {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kAtOsStrings[] = {
    {100, u"DeviceAtOsGeneric"},
    {2000, u"AT-OS"},
    {2041, u"AO - "},
    {2043, u"AWD"},
};
// clang-format on

}  // namespace

KELO_SHELL_STRING_TABLE(kAtOsStrings);

}  // namespace kelo::devices::atos
