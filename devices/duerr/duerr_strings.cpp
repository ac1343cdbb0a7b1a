// The Dürr module's own texts (French build).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::duerr {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kDuerrStrings[] = {
    {100, u"DeviceDuerrGeneric"},
    {2001, u"Dürr Dental AG"},
    {2110, u"DRR -"},
    {2121, u"Hygopac Plus"},
    {2122, u"Hygopac View"},
    {2131, u"Hygoclave 90"},
    {2141, u"Hygoclave 50"},
};
// clang-format on

}  // namespace

KELO_SHELL_STRING_TABLE(kDuerrStrings);

}  // namespace kelo::devices::duerr
