// The texts of the W&H device module; the trailing blank of a name prefix
// belongs to it (the user completes the name).
#include "devices/module_kit/kit_strings.h"

namespace kelo::devices::wnh {

namespace {

constexpr kelo::com::StringEntry kStrings[] = {
    {100, u"DeviceWnhGeneric"},
    {2000, u"W&H"},
    {2011, u"L1 - "},
    {2012, u"Lisa MB17/22"},
    {2021, u"L2 - "},
    {2022, u"Lisa 317/322/517/522/Remote"},
    {2031, u"WHA - "},
    {2032, u"Assistina 3x3 (MB200/MB300)"},
    {2041, u"LL - "},
    {2042, u"Lisa Remote Plus"},
    {2043, u"Lara / Lara XL"},
    {2051, u"WHT - "},
    {2052, u"Teon (+)"},
    {2053, u"Teon (+)(3200)"},
    {2061, u"WL5 - "},
    {2062, u"Lisa 517"},
    {2201, u"Temp\u00e9rature de chambre"},
    {2202, u"Temp\u00e9rature g\u00e9n\u00e9rateur de vapeur"},
    {2203, u"Temp\u00e9rature de l'enveloppe"},
    {2204, u"Pression dans la chambre"},
    {2220, u"Temp\u00e9rature"},
    {2221, u"Temp\u00e9rature 2"},
    {2222, u"A0"},
    {2223, u"Conductivit\u00e9"},
    {2224, u"Pression"},
    {2225, u"Temperature (Reference)"},
    {2226, u"Conductivity (Limit)"},
    {2240, u"T Chamber int"},
    {2241, u"T Chamber ext"},
    {2242, u"P Chamber"},
    {2243, u"T Chamber theor"},
    {2244, u"Water Cond. I."},
    {2300, u"Temp\u00e9rature"},
    {2301, u"Temp\u00e9rature 2"},
    {2302, u"A0"},
    {2303, u"Conductivit\u00e9"},
    {2304, u"Pression"},
    {2305, u"Temp\u00e9rature (Reference)"},
    {2306, u"Conductivit\u00e9 (Limit)"},
    {15200, u"TCP/IP"},
    {15300, u"FR"},
    {15301, u"FRA"},
};

KELO_DEVICE_KIT_STRING_TABLE(kStrings);

}  // namespace

}  // namespace kelo::devices::wnh
