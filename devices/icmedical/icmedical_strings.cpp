// The IC Medical module's own texts (French build).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::icmedical {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kIcMedicalStrings[] = {
    {100, u"DeviceIcMedicalGeneric"},
    {2000, u"IC Medical GmbH"},
    {2020, u"HD - "},
    {2021, u"HD 450 Injection"},
    {2030, u"HYG - "},
    {2031, u"HYG 5"},
    {2221, u"Température de chambre"},
    {2222, u"la température de chauffager"},
    {2223, u"volume d`eau"},
    {2224, u"Conductance eau clairet"},
    {2225, u"Conductance par Tab"},
    {2226, u"Conductance par Desi"},
};
// clang-format on

}  // namespace

// Uses the ids of the French table above, of which it covers 2222 to 2226; the company, model and
// prefix texts are not repeated.
constexpr kelo::com::StringEntry kEnglish[] = {
    {2222, u"Heating temperature"},
    {2223, u"Water volume"},
    {2224, u"Rinse water conductance"},
    {2225, u"Conductance (Tab)"},
    {2226, u"Conductance (Desi)"},
};

// Covers the same ids as the English table, so a text added to one belongs in the other too.
constexpr kelo::com::StringEntry kGerman[] = {
    {2222, u"Heiztemperatur"},
    {2223, u"Wassermenge"},
    {2224, u"Leitwert Klarspülwasser"},
    {2225, u"Leitwert (Tab)"},
    {2226, u"Leitwert (Desi)"},
};

// Pairs each language with its table; a new language needs an entry here as well as its own table.
constexpr kelo::devices::StringTranslation kTranslations[] = {
    {kelo::com::kLanguageEnglish, kEnglish},
    {kelo::com::kLanguageGerman, kGerman},
};

// Joins the French base table and the translations into the module's string tables.
KELO_SHELL_STRING_TABLES(kIcMedicalStrings, kTranslations);

}  // namespace kelo::devices::icmedical
