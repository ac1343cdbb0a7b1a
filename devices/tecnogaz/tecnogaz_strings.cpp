// The TecnoGaz module's own texts (French build; the model names and the
// Aura's sensor names in English).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::tecnogaz {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kTecnoGazStrings[] = {
    {100, u"DeviceTecnoGazGeneric"},
    {2001, u"TECNO-GAZ S.p.a."},
    {2010, u"XP - "},
    {2012, u"EUROPA B XP / EUROPA B XP 24L"},
    {2020, u"AU - "},
    {2022, u"Aura X"},
    {2200, u"Chamber temperature"},
    {2201, u"Steam generator temperature"},
    {2202, u"Heating band temperature"},
    {2203, u"Relative chamber pressure"},
    {2204, u"Input voltage"},
    {2205, u"Total power usage"},
    {2206, u"Auxiliary power consumption"},
    {2207, u"AC voltage"},
    {2208, u"Output current"},
    {2209, u"Motor current"},
    {2210, u"Sensor T1 current"},
    {2211, u"Sensor T2 current"},
    {2212, u"Sensor T3 current"},
    {2213, u"Water conductivity"},
    {2214, u"Water used"},
};
// clang-format on

}  // namespace

// Shown as they stand in every language.
constexpr kelo::com::StringEntry kSameInEveryLanguage[] = {
    {2020, nullptr},  // a name prefix
};

constexpr kelo::devices::StringTranslation kTranslations[] = {
    {kelo::devices::kSameInEveryLanguage, kSameInEveryLanguage},
};

KELO_SHELL_STRING_TABLES(kTecnoGazStrings, kTranslations);

}  // namespace kelo::devices::tecnogaz
