// The EndoTechnik module's own texts (French build).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::endotechnik {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kEndoTechnikStrings[] = {
    {100, u"DeviceEndoTechnikGeneric"},
    {2001, u"EndoTechnik GmbH"},
    {2010, u"ETE - "},
    {2012, u"DRY:MASTER advanced 6901-ENDO"},
};
// clang-format on

}  // namespace

KELO_SHELL_STRING_TABLE(kEndoTechnikStrings);

}  // namespace kelo::devices::endotechnik
