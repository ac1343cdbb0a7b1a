// The texts of the SHP device module; the trailing blank of the name
// prefix belongs to it (the user completes the name).
#include "devices/module_kit/kit_strings.h"

namespace kelo::devices::shp {

namespace {

constexpr kelo::com::StringEntry kStrings[] = {
    {100, u"DeviceShpGeneric"},
    {2000, u"SHP Steriltechnik AG"},
    {2020, u"HD - "},
    {2030, u"Laboklav 25 (old)(F0-TK)"},
    {2033, u"Laboklav 25 (F0-TK)"},
    {2034, u"Laboklav 25 (F0-TR)"},
    {2036, u"Laboklav 55L - 195L (F0-TK)"},
    {2037, u"Laboklav 55L - 195L (F0-TR)"},
    {2038, u"Laboklav 55L - 195L (F0-TF)"},
    {2221, u"Tk"},
    {2222, u"Tr"},
    {2223, u"Pk"},
    {2224, u"Tg"},
    {2225, u"Tn1"},
    {2226, u"Tn2"},
    {2227, u"Tf"},
    {2228, u"Tm1"},
    {2229, u"Tm2"},
    {2230, u"Tpp"},
    {2231, u"To"},
    {2232, u"Tm"},
    {2233, u"Pg"},
    {2234, u"Wq"},
};

KELO_DEVICE_KIT_STRING_TABLE(kStrings);

}  // namespace

}  // namespace kelo::devices::shp
