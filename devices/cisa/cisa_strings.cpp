// The Cisa module's own texts (French build).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::cisa {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kCisaStrings[] = {
    {100, u"DeviceCisaGeneric"},
    {1201, u"Capteur 1"},
    {1202, u"Capteur 2"},
    {2001, u"CISA S.p.A."},
    {2010, u"CH - "},
    {2012, u"3270 HB"},
    {2201, u"Pression dans la chambre"},
    {2202, u"Température de chambre"},
};
// clang-format on

}  // namespace

KELO_SHELL_STRING_TABLE(kCisaStrings);

}  // namespace kelo::devices::cisa
