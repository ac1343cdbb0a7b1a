// The texts of the Holzner device module; the trailing blank of a name
// prefix belongs to it (the user completes the name).
#include "devices/module_kit/kit_strings.h"

namespace kelo::devices::holzner {

namespace {

constexpr kelo::com::StringEntry kStrings[] = {
    {100, u"DeviceHolznerGeneric"},
    {2000, u"Holzner Medizintechnik GmbH"},
    {2010, u"HZ - "},
    {2011, u"B&R Based Controller"},
    {2020, u"HX- "},
    {2021, u"DSM"},
    {2030, u"HR- "},
    {2031, u"ECO 300 HR"},
    {2201, u"Température de flux"},
    {2202, u"Température de flux 2"},
    {2203, u"Température bouteille 1"},
    {2204, u"Température bouteille 2"},
    {2205, u"Température de circulation du conteneur"},
    {2301, u"Chamber SPS"},
    {2302, u"Chamber PC"},
    {2304, u"Temp VP T6"},
};

KELO_DEVICE_KIT_STRING_TABLE(kStrings);

}  // namespace

}  // namespace kelo::devices::holzner
