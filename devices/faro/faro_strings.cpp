// The Faro module's own texts (French build).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::faro {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kFaroStrings[] = {
    {100, u"DeviceFaroGeneric"},
    {2001, u"Faro Spa."},
    {2500, u"FA - "},
    {2501, u"Step Plus"},
    {2502, u"FAX - "},
    {2503, u"SK07"},
    {2504, u"FAN - "},
    {2505, u"Nisea Premium"},
    {2506, u"FAO - "},
    {2507, u"Nisea Premium (II)"},
};
// clang-format on

}  // namespace

KELO_SHELL_STRING_TABLE(kFaroStrings);

}  // namespace kelo::devices::faro
