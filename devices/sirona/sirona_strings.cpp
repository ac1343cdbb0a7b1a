// The texts of the Sirona device module; the trailing blank of a name
// prefix belongs to it (the user completes the name).
#include "devices/module_kit/kit_strings.h"

namespace kelo::devices::sirona {

namespace {

constexpr kelo::com::StringEntry kStrings[] = {
    {2000, u"Sirona Dental Systems GmbH"},
    {2010, u"SCB - "},
    {2011, u"SIROCLAVE B"},
    {2020, u"SCS - "},
    {2021, u"SIROCLAVE S"},
    {2030, u"SCV - "},
    {2031, u"SIROCLAVE VS"},
    {2040, u"SMB - "},
    {2041, u"SIROMINI B"},
    {2050, u"SDU - "},
    {2051, u"DAC Universal (imprimante)"},
    {2060, u"SDP - "},
    {2061, u"DAC Professional"},
    {2070, u"SDU - "},
    {2071, u"DAC Universal"},
    {2075, u"SDU - "},
    {2076, u"DAC Universal (from FW 3.4.30)"},
    {2080, u"SD2 - "},
    {2081, u"DAC 2000"},
    {2085, u"SDU - "},
    {2086, u"DAC Universal (USB)"},
    {2087, u"SDP - "},
    {2088, u"DAC Professional (USB)"},
    {2089, u"SD4 - "},
    {2090, u"DAC Universal Touch"},
    {2091, u"SDT - "},
    {2092, u"DAC Universal Touch (Text)"},
    {2100, u"SDL - "},
    {2101, u"S1 Pureclave"},
    {2102, u"S2 Pureclave"},
    {2103, u"S3 Pureclave"},
    {2204, u"Temp\u00e9rature du protocole"},
    {2205, u"Temp\u00e9rature vapeur satur\u00e9e"},
    {2206, u"Water\u00a0quality"},
    {15202, u"UDP/IP"},
};

constexpr kelo::com::StringEntry kEnglish[] = {
    {2051, u"DAC Universal (printer)"},
};

constexpr kelo::com::StringEntry kGerman[] = {
    {2051, u"DAC Universal (Drucker)"},
};

constexpr kelo::devices::StringTranslation kTranslations[] = {
    {kelo::com::kLanguageEnglish, kEnglish},
    {kelo::com::kLanguageGerman, kGerman},
};

KELO_DEVICE_KIT_STRING_TABLES(kStrings, kTranslations);

}  // namespace

}  // namespace kelo::devices::sirona
