// The texts of the Biotool record parser module: the stage names, the
// device-kind words of the program names and the result text (the captions
// are the stream parsers' shared ones).
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::biotool {

enum StringId : unsigned {
  kIdsResultStatus = 5010,  // "%02X": the status that ended the cycle
  kIdsMediaprep = 7001,
  kIdsAutoclave = 7002,
  kIdsWaterBath = 7003,
  kIdsKindOther = 7006,  // "%u": the device kind
};

inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"Biotool"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nEn cours\nEchauffement\nBain-marie\nSt\u00e9rilisation\n"
           u"Refroidissement\nSuppl\u00e9ment\nMise en temp\u00e9rature\nChauffage\nRefroidissement\nDispenser\n"
           u"Fin du programme\nInconnu"},
    {5010, u"Statut %02X"},
    {7001, u"Mediaprep"},
    {7002, u"Autoclave"},
    {7003, u"Bain-marie"},
    {7006, u"Programme %u"},
    {20107, u"Code anom."},
    {20204, u"%D:%H:%M:%S"},
    {20205, u"%O:%M:%S"},
    {20206, u"%O"},
};

inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nRunning\nHeating up\nWater bath\nSterilisation\nCooling\n"
           u"Supplement\nTempering\nHeating\nCooling\nDispensing\nEnd of program\nUnknown"},
    {5010, u"Status %02X"},
    {7003, u"Water bath"},
    {7006, u"Program %u"},
};
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nL\u00e4uft\nAufheizen\nWasserbad\nSterilisation\nAbk\u00fchlen\n"
           u"Zusatz\nTemperieren\nHeizen\nAbk\u00fchlen\nDispensieren\nProgrammende\nUnbekannt"},
    {5010, u"Status %02X"},
    {7003, u"Wasserbad"},
    {7006, u"Programm %u"},
};

}  // namespace kelo::parsers::biotool
