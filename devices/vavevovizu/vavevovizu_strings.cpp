// The Vavevovizu module's own texts (French build, two sensor names in English).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::vavevovizu {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kVavevovizuStrings[] = {
    {100, u"DeviceVavevovizuGeneric"},
    {2000, u"Vavevovizu"},
    {2100, u"NST - "},
    {2101, u"Trophon 2"},
    {30206, u"Weight"},
    {30895, u"Weight"},
};
// clang-format on

}  // namespace

KELO_SHELL_STRING_TABLE(kVavevovizuStrings);

}  // namespace kelo::devices::vavevovizu
