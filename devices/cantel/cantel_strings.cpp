// The Cantel module's own texts (French build).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::cantel {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kCantelStrings[] = {
    {100, u"DeviceCantelGeneric"},
    {2001, u"Cantel Medical"},
    {2010, u"CES - "},
    {2012, u"endoSTORE"},
};
// clang-format on

}  // namespace

KELO_SHELL_STRING_TABLE(kCantelStrings);

}  // namespace kelo::devices::cantel
