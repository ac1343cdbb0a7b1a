// The texts of the Euronda device module; the trailing blank of a name
// prefix belongs to it (the user completes the name).
#include "devices/module_kit/kit_strings.h"

namespace kelo::devices::euronda {

namespace {

constexpr kelo::com::StringEntry kStrings[] = {
    {100, u"DeviceEurondaGeneric"},
    {2000, u"Euronda SPA"},
    {2020, u"E9 - "},
    {2021, u"E9 Inspection"},
    {2022, u"EV - "},
    {2023, u"Euroseal Valida"},
    {2024, u"E9 - "},
    {2025, u"E9 Recorder"},
    {2026, u"ES - "},
    {2027, u"Eurosafe 60"},
    {2028, u"NX9 - "},
    {2029, u"Next E9 (E8)"},
    {2030, u"EE - "},
    {2031, u"Euromatic"},
    {2032, u"EXL - "},
    {2033, u"EXL"},
    {2221, u"Internal T."},
    {2222, u"Higher T."},
    {2223, u"Lower T. side"},
    {2224, u"Pressure"},
    {2225, u"Teoretical T."},
    {2226, u"Generator T."},
    {2227, u"Radiator T."},
    {2300, u"PTC 1"},
    {2301, u"PTC 2"},
    {2302, u"PTC 3"},
    {2303, u"PTC 4"},
    {2304, u"PTC 5"},
    {2305, u"PRESS 1"},
    {2306, u"T TEORETIC"},
    {2307, u"PRESS RIF"},
    {2308, u"V RMS"},
    {2309, u"PRESS 2"},
    {2310, u"H2O NTC"},
    {2311, u"H2O CONDUC"},
    {16400, u"Sous-type"},
    {30198, u"-1\n-1\n1"},
    {30813, u"Temp\u00e9rature 4"},
};

KELO_DEVICE_KIT_STRING_TABLE(kStrings);

}  // namespace

}  // namespace kelo::devices::euronda
