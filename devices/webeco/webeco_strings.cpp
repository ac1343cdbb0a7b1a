// The Webeco module's own texts (French build).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::webeco {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kWebecoStrings[] = {
    {100, u"DeviceWebecoGeneric"},
    {1201, u"Capteur 1"},
    {1202, u"Capteur 2"},
    {1203, u"Capteur 3"},
    {1204, u"Capteur 4"},
    {1205, u"Capteur 5"},
    {1206, u"Capteur 6"},
    {1207, u"Capteur 7"},
    {2000, u"WEBECO GmbH & Co.KG"},
    {2020, u"AV - "},
    {2021, u"Automat V"},
    {2030, u"AXB - "},
    {2031, u"A30B - A50B"},
    {2040, u"A6S - "},
    {2041, u"A60 / S100"},
    {2050, u"A6S - "},
    {2051, u"A65 / S100"},
    {2060, u"AV - "},
    {2061, u"AV 60 (imprimante)"},
    {2070, u"EA - "},
    {2071, u"EA / SC500"},
    {2201, u"Température de chambre"},
    {2202, u"Température de chambre 2"},
    {2203, u"Température référence 1"},
    {2204, u"Température référence 2"},
    {2205, u"Température détecteur d'air"},
    {2206, u"Seuil détecteur d'air"},
    {2207, u"Température ESD"},
    {2208, u"Température enveloppe"},
    {2209, u"Température pompe"},
    {2210, u"Pression dans la chambre"},
    {2211, u"Température charge 1"},
    {2212, u"Température charge 2"},
    {2213, u"Température (théorique)"},
};
// clang-format on

}  // namespace

constexpr kelo::com::StringEntry kEnglish[] = {
    {2061, u"AV 60 (printer)"},
    {2206, u"Air detector threshold"},
    {2207, u"ESD temperature"},
};

constexpr kelo::com::StringEntry kGerman[] = {
    {2061, u"AV 60 (Drucker)"},
    {2206, u"Schwellwert Luftdetektor"},
    {2207, u"ESD-Temperatur"},
};

constexpr kelo::devices::StringTranslation kTranslations[] = {
    {kelo::com::kLanguageEnglish, kEnglish},
    {kelo::com::kLanguageGerman, kGerman},
};

KELO_SHELL_STRING_TABLES(kWebecoStrings, kTranslations);

}  // namespace kelo::devices::webeco
