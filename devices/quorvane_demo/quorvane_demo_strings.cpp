// The texts of the demonstration device module; the trailing blank of a
// name prefix belongs to it (the user completes the name).
#include "devices/module_kit/kit_strings.h"

namespace kelo::devices::quorvane_demo {

namespace {

// The base table, in French where a text is language-dependent. The numbers must equal those of
// QuorvaneDemoStringId, which is not included here, so the compiler does not notice a mismatch:
// 2216, for example, has to stay the drying air text.
constexpr kelo::com::StringEntry kStrings[] = {
    {100, u"DeviceQuorvaneDemo"},
    {2000, u"Quorvane GmbH"},
    {2010, u"DML - "},
    {2011, u"Demo Generic"},
    {2020, u"DMP - "},
    {2021, u"Demo Profitronic+"},
    {2030, u"DMS - "},
    {2031, u"Demo PS"},
    {2201, u"Temp\u00e9rature de chambre"},
    {2202, u"Pression dans la chambre"},
    {2210, u"Temp\u00e9rature zone de lavage"},
    {2211, u"Temp\u00e9rature d'air \u00e0 l'int\u00e9rieur"},
    {2212, u"Temp\u00e9rature d'air \u00e0 l'ext\u00e9rieur"},
    {2213, u"Temp\u00e9rature surchauffeur"},
    {2214, u"A0"},
    {2215, u"Conductivit\u00e9"},
    {2216, u"Temp\u00e9rature air circuit de s\u00e9chage"},
    {2220, u"Temp\u00e9rature chambre"},
    {2221, u"Pression chambre"},
    {2222, u"Pression enveloppe"},
    {2301, u"Temp\u00e9rature de consigne 80\u00b0"},
    {2302, u"Temp\u00e9rature de consigne 60\u00b0"},
    {30154, u"Capteur de temp\u00e9rature NTC"},
};

// Leaves out ids 100 to 2031 and 2214: names and the symbol A0, which only the base table holds.
constexpr kelo::com::StringEntry kEnglish[] = {
    {2201, u"Chamber temperature"},
    {2202, u"Chamber pressure"},
    {2210, u"Wash zone temperature"},
    {2211, u"Air temperature inside"},
    {2212, u"Air temperature outside"},
    {2213, u"Superheater temperature"},
    {2215, u"Conductivity"},
    {2216, u"Drying circuit air temperature"},
    {2220, u"Chamber temperature"},
    {2221, u"Chamber pressure"},
    {2222, u"Jacket pressure"},
    {2301, u"Set-point temperature 80\u00b0"},
    {2302, u"Set-point temperature 60\u00b0"},
    {30154, u"NTC temperature sensor"},
};

// Covers the same ids as kEnglish. Ids 2201 and 2220 read alike here and in English but differ in
// French, so they cannot be merged; the same goes for 2202 and 2221.
constexpr kelo::com::StringEntry kGerman[] = {
    {2201, u"Kammertemperatur"},
    {2202, u"Kammerdruck"},
    {2210, u"Temperatur der Waschzone"},
    {2211, u"Lufttemperatur innen"},
    {2212, u"Lufttemperatur au\u00dfen"},
    {2213, u"Temperatur des \u00dcberhitzers"},
    {2215, u"Leitf\u00e4higkeit"},
    {2216, u"Lufttemperatur des Trocknungskreises"},
    {2220, u"Kammertemperatur"},
    {2221, u"Kammerdruck"},
    {2222, u"Manteldruck"},
    {2301, u"Solltemperatur 80\u00b0"},
    {2302, u"Solltemperatur 60\u00b0"},
    {30154, u"Temperatursensor NTC"},
};

// French has no row because kStrings already holds it.
constexpr kelo::devices::StringTranslation kTranslations[] = {
    {kelo::com::kLanguageEnglish, kEnglish},
    {kelo::com::kLanguageGerman, kGerman},
};

// Some texts the models use, such as IDS_TYPE_PT100, are not among this module's ids and so have
// no row in these tables.
KELO_DEVICE_KIT_STRING_TABLES(kStrings, kTranslations);

}  // namespace

}  // namespace kelo::devices::quorvane_demo
