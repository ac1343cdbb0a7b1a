// The texts of the demonstration device module; the trailing blank of a
// name prefix belongs to it (the user completes the name).
#include "devices/module_kit/kit_strings.h"

namespace {

constexpr kelo::com::StringEntry kStrings[] = {
    {100, u"DeviceQuorvaneDemo"},
    {2000, u"Quorvane GmbH"},
    {2010, u"DML - "},
    {2011, u"Demo Generic"},
    {2020, u"DMP - "},
    {2021, u"Demo Profitronic+"},
    {2030, u"DMS - "},
    {2031, u"Demo PS"},
    {2201, u"Temp\u00e9rature de chambre"},
    {2202, u"Pression dans la chambre"},
    {2210, u"Temp\u00e9rature zone de lavage"},
    {2211, u"Temp\u00e9rature d'air \u00e0 l'int\u00e9rieur"},
    {2212, u"Temp\u00e9rature d'air \u00e0 l'ext\u00e9rieur"},
    {2213, u"Temp\u00e9rature surchauffeur"},
    {2214, u"A0"},
    {2215, u"Conductivit\u00e9"},
    {2216, u"Temp\u00e9rature air circuit de s\u00e9chage"},
    {2220, u"Temp\u00e9rature chambre"},
    {2221, u"Pression chambre"},
    {2222, u"Pression enveloppe"},
    {2301, u"Temp\u00e9rature de consigne 80\u00b0"},
    {2302, u"Temp\u00e9rature de consigne 60\u00b0"},
    {30154, u"Capteur de temp\u00e9rature NTC"},
};

KELO_DEVICE_KIT_STRING_TABLE(kStrings);

}  // namespace
