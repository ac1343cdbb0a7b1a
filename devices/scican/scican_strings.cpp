// The SciCan module's own texts (French build).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::scican {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kSciCanStrings[] = {
    {100, u"DeviceSciCanGeneric"},
    {2001, u"SciCan"},
    {2100, u"STA - "},
    {2200, u"Statim 2000S System 7"},
    {2201, u"Statim 5000 Sx2"},
    {2202, u"Statim 7000S"},
    {2220, u"Hydrim M2/M4"},
    {2221, u"Hydrim C51wd"},
    {2222, u"Hydrim C61WD"},
    {2240, u"BRAVO"},
    {2241, u"BRAVO G4"},
    {2601, u"Température de chambre"},
    {2602, u"Température générateur de vapeur"},
    {2603, u"Température de l'enveloppe"},
    {2604, u"Température de paroi dans la chambre"},
    {2605, u"Pression dans la chambre"},
};
// clang-format on

}  // namespace

// The model rows refer to these texts by number: 2001 is the company, 2100 the prefix, 2200 to
// 2241 the model types and 2601 to 2605 the Bravo sensors. A number changed here must change in
// those rows too.
KELO_SHELL_STRING_TABLE(kSciCanStrings);

}  // namespace kelo::devices::scican
