// The Pluradent module's own texts (French build).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::pluradent {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kPluradentStrings[] = {
    {100, u"DevicePluradentGeneric"},
    {2000, u"Pluradent AG"},
    {2100, u"PLU - "},
    {2101, u"NISEA PLU°LINE"},
    {2110, u"PLU - "},
    {2111, u"PLULINE Entrhal EM 40"},
    {2201, u"Température"},
    {2202, u"Pression de contact"},
    {2203, u"Température (Ref)"},
    {2204, u"Pression de contact (Ref)"},
    {2205, u"Vitesse de soudure (Ref)"},
    {2206, u"Vitesse de soudure"},
};
// clang-format on

}  // namespace

KELO_SHELL_STRING_TABLE(kPluradentStrings);

}  // namespace kelo::devices::pluradent
