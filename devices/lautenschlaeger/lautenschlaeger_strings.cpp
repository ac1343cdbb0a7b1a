// The Lautenschläger module's own texts (French build, with the maker's and
// the series' names in German).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::lautenschlaeger {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kLautenschlaegerStrings[] = {
    {100, u"DeviceLautenschlaegerGeneric"},
    {1201, u"Capteur 1"},
    {1202, u"Capteur 2"},
    {2000, u"BS - "},
    {2001, u"F. & M. Lautenschläger GmbH & Co. KG"},
    {2002, u"Blaue Serie"},
    {2201, u"Température de chambre"},
    {2202, u"Pression dans la chambre"},
};
// clang-format on

}  // namespace

KELO_SHELL_STRING_TABLE(kLautenschlaegerStrings);

}  // namespace kelo::devices::lautenschlaeger
