// The EnviroFalk module's own texts (French build; the sensors' names in
// English, as the unit shows them).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::envirofalk {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kEnviroFalkStrings[] = {
    {100, u"DeviceEnviroFalkGeneric"},
    {2000, u"EnviroFALK GmbH"},
    {2100, u"EVO - "},
    {2101, u"VUR400 V2.0"},
    {2800, u"Operating pressure 1RO7"},
    {2801, u"Temperature 1RO7"},
    {2802, u"Conductivity 1RO4"},
    {2803, u"Conductivity 1C1"},
    {2804, u"Conductivity 2C1"},
    {2805, u"Liquid level 1B1"},
    {2806, u"Temperature 2C1"},
};
// clang-format on

}  // namespace

KELO_SHELL_STRING_TABLE(kEnviroFalkStrings);

}  // namespace kelo::devices::envirofalk
