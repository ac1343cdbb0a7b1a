// The SG Water module's own texts (French build).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::sgwater {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kSgWaterStrings[] = {
    {100, u"DeviceSgWaterGeneric"},
    {2001, u"SG Wasser GmbH"},
    {2020, u"CL - "},
    {2022, u"euROClear"},
    {2030, u"MS - "},
    {2032, u"LSE 200"},
    {2033, u"VUR 400"},
    {2202, u"Conductivité 1"},
    {2203, u"Conductivité 2"},
    {2204, u"Niveau de remplissage"},
    {2205, u"Conductance RO étape 1"},
    {2206, u"Conductance RO étape 2"},
    {2207, u"Taux de rétention du sel"},
    {2208, u"Conductivité F5.1"},
    {2209, u"Conductivité F5.2"},
    {2220, u"Conductivité Q2"},
    {2221, u"Conductivité Q3"},
    {2222, u"Conductivité Q4"},
    {2301, u"10 µS/cm"},
    {2302, u"15 µS/cm"},
};
// clang-format on

}  // namespace

// Covers just ids 2205 to 2207, the labels of the LSE 200's Sensor05 to Sensor07; it is not a full
// copy of the French table above.
constexpr kelo::com::StringEntry kEnglish[] = {
    {2205, u"RO conductance, stage 1"},
    {2206, u"RO conductance, stage 2"},
    {2207, u"Salt rejection rate"},
};

// Holds the same three ids as the English table, so a label added to one of them belongs in the
// other too.
constexpr kelo::com::StringEntry kGerman[] = {
    {2205, u"Leitwert Umkehrosmose, Stufe 1"},
    {2206, u"Leitwert Umkehrosmose, Stufe 2"},
    {2207, u"Salzrückhalterate"},
};

// Pairs each language with its table; a table that is not listed here is never reached.
constexpr kelo::devices::StringTranslation kTranslations[] = {
    {kelo::com::kLanguageEnglish, kEnglish},
    {kelo::com::kLanguageGerman, kGerman},
};

// Comes last because it names both tables; kSgWaterStrings is visible here although it sits in the
// unnamed namespace.
KELO_SHELL_STRING_TABLES(kSgWaterStrings, kTranslations);

}  // namespace kelo::devices::sgwater
