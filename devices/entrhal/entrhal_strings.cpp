// The Entrhal module's own texts (French build).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::entrhal {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kEntrhalStrings[] = {
    {100, u"DeviceEntrhalGeneric"},
    {2001, u"Entrhal Medical GmbH"},
    {2110, u"ENT -"},
    {2111, u"Universel"},
    {2120, u"ENT -"},
    {2121, u"EM 40"},
    {2130, u"ENT -"},
    {2131, u"Type 1"},
    {2140, u"END -"},
    {2141, u"EM 20 N"},
    {2201, u"Température"},
    {2202, u"Pression de contact"},
    {2203, u"Température (Ref)"},
    {2204, u"Pression de contact (Ref)"},
    {2205, u"Vitesse de soudure (Ref)"},
    {2206, u"Vitesse de soudure"},
    {2207, u"Température (Diff)"},
};
// clang-format on

}  // namespace

// Lists just the id whose text changes with the language: 2111 is "Universel" in kEntrhalStrings
// and "Universal" here. The id ties the two together, so it must be the same in both tables.
constexpr kelo::com::StringEntry kEnglish[] = {
    {2111, u"Universal"},
};

// German happens to spell 2111 as English does, yet has its own table, so that either can change
// alone.
constexpr kelo::com::StringEntry kGerman[] = {
    {2111, u"Universal"},
};

// French has no row, as kEntrhalStrings is itself the French table.
constexpr kelo::devices::StringTranslation kTranslations[] = {
    {kelo::com::kLanguageEnglish, kEnglish},
    {kelo::com::kLanguageGerman, kGerman},
};

KELO_SHELL_STRING_TABLES(kEntrhalStrings, kTranslations);

}  // namespace kelo::devices::entrhal
