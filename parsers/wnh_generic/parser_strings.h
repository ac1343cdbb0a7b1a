// The texts of the W&H packet parser module: the stage names, the program
// names, the result and alarm texts (the captions are the stream parsers'
// shared ones).
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::wnh {

enum StringId : unsigned {
  kIdsResultOk = 5000,
  kIdsManualCancel = 5199,
  kIdsSterileNotDry = 5600,
  kIdsNotSterile = 5601,
  kIdsBStandard134 = 7000,
  kIdsBPrion134 = 7001,
  kIdsBStandard121 = 7002,
  kIdsBowieDick = 7003,
  kIdsVacuumTest = 7004,
  kIdsProgramOther = 7006,  // "%u": the program number
  kIdsUniversal121 = 7007,
  kIdsUniversal134 = 7008,
};

inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"W&H"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nD\u00e9marrer\nPr\u00e9-vide\nSt\u00e9rilisation\n"
           u"S\u00e9chage\nTermin\u00e9\nInconnu"},
    {5000, u"OK"},
    {5199, u"Annulation manuelle"},
    {5600, u"Charge st\u00e9rilis\u00e9e mais pas s\u00e9ch\u00e9e\n !! Pour utilisation imm\u00e9diate seulement !!\n"},
    {5601, u"Charge non st\u00e9rile\n"},
    {7000, u"B-Standard 134"},
    {7001, u"B-Prion 134"},
    {7002, u"B-Standard 121"},
    {7003, u"Test B&D/Helix"},
    {7004, u"Test de vide"},
    {7006, u"Programme %u"},
    {7007, u"Universel 121"},
    {7008, u"Universel 134"},
    {20107, u"Code anom."},
    {20204, u"%D:%H:%M:%S"},
    {20205, u"%O:%M:%S"},
    {20206, u"%O"},
};

inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nStart\nPre-vacuum\nSterilisation\nDrying\nFinished\nUnknown"},
    {5199, u"Manual cancellation"},
    {5600, u"Load sterilised but not dried\n !! For immediate use only !!\n"},
    {5601, u"Load not sterile\n"},
    {7003, u"B&D/Helix test"},
    {7004, u"Vacuum test"},
    {7006, u"Programme %u"},
    {7007, u"Universal 121"},
    {7008, u"Universal 134"},
};
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nStart\nVorvakuum\nSterilisation\nTrocknung\nBeendet\nUnbekannt"},
    {5199, u"Manueller Abbruch"},
    {5600, u"Beladung sterilisiert, aber nicht getrocknet\n !! Nur zur sofortigen Verwendung !!\n"},
    {5601, u"Beladung nicht steril\n"},
    {7003, u"B&D/Helix-Test"},
    {7004, u"Vakuumtest"},
    {7006, u"Programm %u"},
    {7007, u"Universal 121"},
    {7008, u"Universal 134"},
};

}  // namespace kelo::parsers::wnh
