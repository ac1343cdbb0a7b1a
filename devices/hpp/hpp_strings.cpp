// The texts of the H+P device module; the trailing blank of a name prefix
// belongs to it (the user completes the name).
#include "devices/module_kit/kit_strings.h"

namespace kelo::devices::hpp {

namespace {

// The base table, in French. The sensor captions 1201 to 1209 must stay consecutive, because the
// sensor rows reach them as IDS_SENSOR_1 plus 0 to 8. Entry 5002 is one text cut into choices by
// line breaks, and the position of a choice is its value: 0 is off, 1 hourly, 4 monthly.
constexpr kelo::com::StringEntry kStrings[] = {
    {100, u"DeviceHppGeneric"},
    {1201, u"Capteur 1"},
    {1202, u"Capteur 2"},
    {1203, u"Capteur 3"},
    {1204, u"Capteur 4"},
    {1205, u"Capteur 5"},
    {1206, u"Capteur 6"},
    {1207, u"Capteur 7"},
    {1208, u"Capteur 8"},
    {1209, u"Capteur 9"},
    {2000, u"Thermo ELECTRON Corp."},
    {2010, u"Varioklav EK"},
    {2011, u"EK - "},
    {2020, u"Varioklav EU"},
    {2021, u"EU - "},
    {2030, u"Varioklav EP"},
    {2031, u"EP - "},
    {2040, u"Varioklav EC"},
    {2041, u"EC - "},
    {2050, u"Heraeus Function Line"},
    {2051, u"HFL - "},
    {2060, u"Varioklav EP/2EN"},
    {2061, u"EP2 - "},
    {2070, u"VARIOKLAV IMS 1.2 65TC"},
    {2071, u"IM - "},
    {2080, u"Varioklav EC (+ Kelo Sensormodule)"},
    {2081, u"ECS - "},
    {2090, u"Heraeus Kelvitron"},
    {2091, u"HK - "},
    {2100, u"Heraeus Box"},
    {2101, u"HB - "},
    {2110, u"Heraeus Function Line (P-Controller)"},
    {2111, u"HFL - "},
    {2201, u"Temp\u00e9rature de produit"},
    {2202, u"Temp\u00e9rature de consigne"},
    {2203, u"FA Temp\u00e9rature"},
    {2204, u"Temp\u00e9rature de chambre"},
    {2205, u"Temp\u00e9rature d\u00b4eau"},
    {2206, u"Pression dans la chambre"},
    {2207, u"Temp\u00e9rature de chambre (Kelo)"},
    {2208, u"Temp\u00e9rature 2 (Kelo)"},
    {2209, u"Pression de chambre (Kelo)"},
    {2210, u"Temp\u00e9rature r\u00e9elle"},
    {2211, u"Temp\u00e9rature de chambre"},
    {2212, u"Temp\u00e9rature de l'eau de refroidissement"},
    {2213, u"Vitesse du ventilateur"},
    {4000, u"Valeurs de consigne"},
    {4010, u"Plage de temp\u00e9ratures cible"},
    {4100, u"Tol\u00e9rance en moins (relative)"},
    {4101, u"[0-9][0-9]"},
    {4102, u"0\n0\n0\n,\n\n1"},
    {4110, u"Tol\u00e9rance en plus (relative)"},
    {4111, u"[0-9][0-9]"},
    {4112, u"0\n0\n0\n,\n\n1"},
    {5000, u"Divers"},
    {5001, u"Validation automatique"},
    {5002, u"Arr\u00eat\nHoraire\nJournalier\nHebdomadaire\nMensuel\n-"},
    {12009, u"Alarme"},
};

// Repeats ids of the base table with English texts. The choices of 5002 must keep their number and
// order, or a stored value would show as a different interval.
constexpr kelo::com::StringEntry kEnglish[] = {
    {2203, u"FA temperature"},
    {2208, u"Temperature 2 (Kelo)"},
    {4010, u"Target temperature range"},
    {4100, u"Lower tolerance (relative)"},
    {4110, u"Upper tolerance (relative)"},
    {5000, u"Miscellaneous"},
    {5001, u"Automatic release"},
    {5002, u"Off\nHourly\nDaily\nWeekly\nMonthly\n-"},
};

constexpr kelo::com::StringEntry kGerman[] = {
    {2203, u"FA-Temperatur"},
    {2208, u"Temperatur 2 (Kelo)"},
    {4010, u"Zieltemperaturbereich"},
    {4100, u"Untere Toleranz (relativ)"},
    {4110, u"Obere Toleranz (relativ)"},
    {5000, u"Sonstiges"},
    {5001, u"Automatische Freigabe"},
    {5002, u"Aus\nSt\u00fcndlich\nT\u00e4glich\nW\u00f6chentlich\nMonatlich\n-"},
};

// Ties each language to its table; a further language needs a table above and a row here.
constexpr kelo::devices::StringTranslation kTranslations[] = {
    {kelo::com::kLanguageEnglish, kEnglish},
    {kelo::com::kLanguageGerman, kGerman},
};

// Takes the translations together with the base table; a table that is not listed in kTranslations
// is not reached from here.
KELO_DEVICE_KIT_STRING_TABLES(kStrings, kTranslations);

}  // namespace

}  // namespace kelo::devices::hpp
