// The texts of the Olympus device module; the trailing blank of a name
// prefix belongs to it (the user completes the name).
#include "devices/module_kit/kit_strings.h"

namespace kelo::devices::olympus {

namespace {

constexpr kelo::com::StringEntry kStrings[] = {
    {100, u"DeviceOlympusGeneric"},
    {1303, u"Caract\u00e9ristique 3"},
    {1304, u"Caract\u00e9ristique 4"},
    {1305, u"Caract\u00e9ristique 5"},
    {1306, u"Caract\u00e9ristique 6"},
    {1307, u"Caract\u00e9ristique 7"},
    {1308, u"Caract\u00e9ristique 8"},
    {2001, u"Olympus GmbH"},
    {2010, u"MN - "},
    {2012, u"ETD 3 (Quorvane)"},
    {2020, u"ETD - "},
    {2022, u"ETD 3"},
    {2030, u"ETDM - "},
    {2032, u"ETD MINI"},
    {2040, u"ETD2 - "},
    {2042, u"ETD 2"},
    {2050, u"ETD3 - "},
    {2052, u"ETD 3 / ETD 4 / ETD 4 Plus RVD"},
    {2201, u"Temp\u00e9rature zone de lavage"},
    {2202, u"TUE Eau"},
    {2203, u"TUE Air"},
    {2204, u"Pression LT endoscope 1"},
    {2205, u"Pression LT endoscope 2"},
    {2301, u"Temp\u00e9rature de consigne 80\u00b0"},
    {2302, u"Temp\u00e9rature de consigne 60\u00b0"},
    {2303, u"Temp\u00e9rature 45\u00b0"},
    {2304, u"Temp\u00e9rature 58\u00b0"},
    {16400, u"Sous-type"},
    {30154, u"Capteur de temp\u00e9rature NTC"},
};

constexpr kelo::com::StringEntry kEnglish[] = {
    {2202, u"TUE water"},
};

constexpr kelo::com::StringEntry kGerman[] = {
    {2202, u"TUE Wasser"},
};

constexpr kelo::devices::StringTranslation kTranslations[] = {
    {kelo::com::kLanguageEnglish, kEnglish},
    {kelo::com::kLanguageGerman, kGerman},
};

KELO_DEVICE_KIT_STRING_TABLES(kStrings, kTranslations);

}  // namespace

}  // namespace kelo::devices::olympus
