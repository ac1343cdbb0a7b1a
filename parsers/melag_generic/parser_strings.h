// The texts of the Melag packet parser module: the stage names, the
// program names and result texts, and the captions and formats of the
// record's process data and sensors.
#pragma once

#include "parsers/binary_data/packet_texts.h"
#include "platform/com/module_resources.h"

namespace kelo::parsers::melag {

enum StringId : unsigned {
  kIdsResultOk = 5000,
  kIdsResultError = 5001,   // "%u": the device's error code
  kIdsProgramFirst = 7000,  // + the program number, where the table has one
  kIdsProgramOther = 7020,  // "%u": the program number
};

inline constexpr kelo::com::StringEntry kStrings[] = {
    {100, u"Melag"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nEn cours\nPr\u00e9-vide\n1 Fractionnement\n2 Fractionnement\n"
           u"3 Fractionnement\n4 Fractionnement\n5 Fractionnement\nMont\u00e9e de pression\nSt\u00e9rilisation\n"
           u"St\u00e9rilisation termin\u00e9e\nD\u00e9charge de pression\nS\u00e9chage-Ecoulement\nS\u00e9chage-Vide\n"
           u"Fin\nInconnu"},
    {5000, u"OK"},
    {5001, u"Erreur: %u"},
    {7000, u"Programme Universel"},
    {7001, u"Programme Rapide"},
    {7002, u"Programme 'Objets fragiles'"},
    {7003, u"Programme Prions"},
    {7004, u"Test de Bowie & Dick"},
    {7005, u"Test de vide"},
    {7008, u"Programme Rapide B"},
    {7020, u"Programme %u"},
    {20100, u"Param\u00e8tres"},
    {20101, u"D\u00e9but"},
    {20102, u"Fin"},
    {20103, u"Dur\u00e9e"},
    {20104, u"Etat"},
    {20105, u"Programme"},
    {20106, u"R\u00e9sultat"},
    {20110, u"Num\u00e9ro de Charge."},
    {20201, u"%d.%m.%Y %H:%M:%S"},
    {20202, u"%d.%m.%Y %H:%M:%S"},
    {20203, u"%H:%M:%S"},
    {30101, u"Base de temps"},
    {30102, u"%S s"},
    {kelo::parsers::packets::kIdsPacketsRefused, kelo::parsers::packets::kPacketsRefused},
};

// The same in English and German where a language words them otherwise
// (the captions are shared).
inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nRunning\nPre-vacuum\n1st fractionation\n2nd fractionation\n"
           u"3rd fractionation\n4th fractionation\n5th fractionation\nPressure rise\nSterilisation\n"
           u"Sterilisation completed\nPressure release\nDrying - drain\nDrying - vacuum\nEnd\nUnknown"},
    {5001, u"Error: %u"},
    {7000, u"Universal programme"},
    {7001, u"Quick programme"},
    {7002, u"'Delicate items' programme"},
    {7003, u"Prion programme"},
    {7004, u"Bowie & Dick test"},
    {7005, u"Vacuum test"},
    {7008, u"Quick programme B"},
    {7020, u"Programme %u"},
};
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nL\u00e4uft\nVorvakuum\n1. Fraktionierung\n2. Fraktionierung\n"
           u"3. Fraktionierung\n4. Fraktionierung\n5. Fraktionierung\nDruckaufbau\nSterilisation\n"
           u"Sterilisation beendet\nDruckablass\nTrocknung - Ablauf\nTrocknung - Vakuum\nEnde\nUnbekannt"},
    {5001, u"Fehler: %u"},
    {7000, u"Universal-Programm"},
    {7001, u"Schnell-Programm"},
    {7002, u"Programm 'Empfindliche G\u00fcter'"},
    {7003, u"Prionen-Programm"},
    {7004, u"Bowie-Dick-Test"},
    {7005, u"Vakuumtest"},
    {7008, u"Schnell-Programm B"},
    {7020, u"Programm %u"},
};

}  // namespace kelo::parsers::melag
