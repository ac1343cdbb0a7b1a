// The 3M module's own texts (French build).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::mmm {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kMmmStrings[] = {
    {100, u"DeviceMmmGeneric"},
    {2001, u"MMM-Group"},
    {2130, u"MMM - "},
    {2131, u"SimCon-XML"},
    {2132, u"SimCon-Java"},
    {2133, u"SimCon-XML+"},
    {2201, u"T1"},
    {2202, u"P1"},
    {2203, u"T2"},
    {2204, u"P2"},
    {2205, u"T3"},
    {2206, u"P3"},
    {2207, u"T4"},
    {2208, u"P4"},
    {2209, u"T5"},
    {2210, u"P5"},
    {2211, u"T6"},
    {2212, u"P6"},
    {2800, u"Masque de recherche"},
};
// clang-format on

}  // namespace

constexpr kelo::com::StringEntry kEnglish[] = {
    {2800, u"Search mask"},
};

constexpr kelo::com::StringEntry kGerman[] = {
    {2800, u"Suchmaske"},
};

constexpr kelo::devices::StringTranslation kTranslations[] = {
    {kelo::com::kLanguageEnglish, kEnglish},
    {kelo::com::kLanguageGerman, kGerman},
};

KELO_SHELL_STRING_TABLES(kMmmStrings, kTranslations);

}  // namespace kelo::devices::mmm
