// The texts of the Hawo device module; the trailing blank of a name prefix
// belongs to it (the user completes the name).
#include "devices/module_kit/kit_strings.h"

namespace kelo::devices::hawo {

namespace {

constexpr kelo::com::StringEntry kStrings[] = {
    {1201, u"Capteur 1"},
    {1202, u"Capteur 2"},
    {1203, u"Capteur 3"},
    {1204, u"Capteur 4"},
    {1250, u"hawo GmbH"},
    {2000, u"HM - "},
    {2002, u"Hm/Hd Net"},
    {2010, u"HMU - "},
    {2012, u"Appareil de soudure (USB)"},
    {2020, u"HWG - "},
    {2022, u"Appareil de soudure Hm/Hd Graphique"},
    {2030, u"HWT - "},
    {2032, u"Appareil de soudure Hm/Hd Texte"},
    {2040, u"HWT - "},
    {2042, u"Appareil de soudure Hm 30xx Texte"},
    {2050, u"HWT - "},
    {2052, u"Appareil de soudure Hd 380 WSI-V ValiPak"},
    {2053, u"Appareil de soudure Hd 480 WSI-V ValiPak"},
    {2054, u"Appareil de soudure Hm 950 DC-V(I) NanoPak"},
    {2055, u"Appareil de soudure Hd 650 DE-V EcoPak"},
    {2201, u"Temp\u00e9rature"},
    {2202, u"Pression de contact"},
    {2203, u"Dur\u00e9e soudure"},
    {2204, u"Vitesse de soudure"},
    {4000, u"Valeurs de consigne"},
    {4010, u"Temp\u00e9rature de soudure en \u00b0C"},
    {4020, u"Pression (N)"},
    {4030, u"Pression (V)"},
    {4100, u"Min"},
    {4101, u"[0-9][0-9][0-9]"},
    {4102, u"0\n0\n0\n\n\n1"},
    {4110, u"Max"},
    {4111, u"[0-9][0-9][0-9]"},
    {4112, u"0\n0\n0\n\n\n1"},
    {4201, u"Chargennumber"},
    {4202, u"Table\nHeader\n-"},
    {15121, u"Fermer l'enregistrement apr\u00e8s le temps d'inactivit\u00e9 (hh:mm)"},
    {15122, u"%H:%M"},
    {15123, u"(^([0-9]?[0-9]):[0-5]?[0-9]$){0,1}"},
};

constexpr kelo::com::StringEntry kEnglish[] = {
    {2012, u"Sealer (USB)"},
    {2022, u"Sealer Hm/Hd Graphic"},
    {2032, u"Sealer Hm/Hd Text"},
    {2042, u"Sealer Hm 30xx Text"},
    {2052, u"Sealer Hd 380 WSI-V ValiPak"},
    {2053, u"Sealer Hd 480 WSI-V ValiPak"},
    {2054, u"Sealer Hm 950 DC-V(I) NanoPak"},
    {2055, u"Sealer Hd 650 DE-V EcoPak"},
    {4010, u"Sealing temperature in \u00b0C"},
    {4020, u"Contact pressure (N)"},
    {4030, u"Contact pressure (V)"},
    {15121, u"Close the record after the idle time (hh:mm)"},
};

constexpr kelo::com::StringEntry kGerman[] = {
    {2012, u"Siegelger\u00e4t (USB)"},
    {2022, u"Siegelger\u00e4t Hm/Hd Grafik"},
    {2032, u"Siegelger\u00e4t Hm/Hd Text"},
    {2042, u"Siegelger\u00e4t Hm 30xx Text"},
    {2052, u"Siegelger\u00e4t Hd 380 WSI-V ValiPak"},
    {2053, u"Siegelger\u00e4t Hd 480 WSI-V ValiPak"},
    {2054, u"Siegelger\u00e4t Hm 950 DC-V(I) NanoPak"},
    {2055, u"Siegelger\u00e4t Hd 650 DE-V EcoPak"},
    {4010, u"Siegeltemperatur in \u00b0C"},
    {4020, u"Anpressdruck (N)"},
    {4030, u"Anpressdruck (V)"},
    {15121, u"Aufzeichnung nach der Leerlaufzeit schlie\u00dfen (hh:mm)"},
};

constexpr kelo::devices::StringTranslation kTranslations[] = {
    {kelo::com::kLanguageEnglish, kEnglish},
    {kelo::com::kLanguageGerman, kGerman},
};

KELO_DEVICE_KIT_STRING_TABLES(kStrings, kTranslations);

}  // namespace

}  // namespace kelo::devices::hawo
