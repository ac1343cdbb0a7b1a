// The Smeg module's own texts (French build).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::smeg {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kSmegStrings[] = {
    {100, u"DeviceSmegGeneric"},
    {2001, u"SMEG S.p.A."},
    {2110, u"SMG - "},
    {2111, u"B-One"},
    {2120, u"SMW - "},
    {2121, u"WD"},
};
// clang-format on

}  // namespace

KELO_SHELL_STRING_TABLE(kSmegStrings);

}  // namespace kelo::devices::smeg
