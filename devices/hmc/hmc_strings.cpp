// The HMC module's own texts (French build).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::hmc {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kHmcStrings[] = {
    {100, u"DeviceHmcGeneric"},
    {1201, u"Capteur 1"},
    {1202, u"Capteur 1"},
    {1203, u"Capteur 2"},
    {1204, u"Capteur 3"},
    {2001, u"HIRAYAMA Manufacturing Corporation"},
    {2010, u"HV - "},
    {2012, u"HICLAVE HV"},
    {2020, u"HG - "},
    {2022, u"HICLAVE HG"},
    {2030, u"HVU - "},
    {2032, u"HICLAVE HV (USB)"},
    {2201, u"Température de chambre"},
    {2202, u"Température de chambre"},
    {2203, u"Capteur flottant - température"},
    {2204, u"Pression dans la chambre"},
};
// clang-format on

}  // namespace

// The table sits in the unnamed namespace, so this macro is how its texts leave the file. Ids 1201
// and 1202 share one text, as do 2201 and 2202, so reword both of a pair to keep them alike.
KELO_SHELL_STRING_TABLE(kHmcStrings);

}  // namespace kelo::devices::hmc
