// The H+P module's own texts (French build; the Hero's sensor names in English).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::hnp {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kHnPStrings[] = {
    {100, u"DeviceHnPGeneric"},
    {2001, u"HP Medizintechnik GmbH"},
    {2010, u"HPM - "},
    {2012, u"VARIOKLAV 65 TC"},
    {2030, u"HPO - "},
    {2033, u"Dispositif d'osmose inverse EinsLaz"},
    {2040, u"HPH - "},
    {2043, u"Hero 65"},
    {2204, u"Niveau de remplissage"},
    {2220, u"Conductivité Q2"},
    {2221, u"Conductivité Q3"},
    {2222, u"Conductivité Q4"},
    {2240, u"Temperature"},
    {2241, u"Temperature (EXT)"},
    {2242, u"Temperature (Steam)"},
    {2243, u"Pressure"},
    {2244, u"Pressure (EXT)"},
    {2245, u"Pressure (Steam)"},
    {2301, u"Température de consigne 121°"},
    {2302, u"Température 124°"},
    {2303, u"Température de consigne 134°"},
    {2304, u"Température 137°"},
    {30806, u"Température de l'eau de refroidissement"},
};
// clang-format on

}  // namespace

// Only the EinsLaz type name is translated here. The number must equal the one in the French
// table, 2033, because the number is what ties the two texts together.
constexpr kelo::com::StringEntry kEnglish[] = {
    {2033, u"Reverse osmosis unit EinsLaz"},
};

constexpr kelo::com::StringEntry kGerman[] = {
    {2033, u"Umkehrosmoseanlage EinsLaz"},
};

// Pairs each language with its table; a further language needs a table and a row here. Being
// constexpr at namespace scope, these arrays are local to this file even outside the unnamed
// namespace, so other modules can reuse the names.
constexpr kelo::devices::StringTranslation kTranslations[] = {
    {kelo::com::kLanguageEnglish, kEnglish},
    {kelo::com::kLanguageGerman, kGerman},
};

// The plural macro takes the translations as well as the base table.
KELO_SHELL_STRING_TABLES(kHnPStrings, kTranslations);

}  // namespace kelo::devices::hnp
