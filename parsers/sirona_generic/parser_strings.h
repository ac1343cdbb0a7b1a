// The texts of the Sirona record parser module: the stage names, the
// result texts and the program names (the captions are the stream parsers'
// shared ones).
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::sirona {

enum StringId : unsigned {
  kIdsResultOk = 5000,
  kIdsResultError = 5001,  // "%u": the status or the error code
  kIdsManualStop = 5002,
  kIdsAborted = 5003,
  kIdsAlarm = 5004,
  kIdsPowerFailure = 5005,
  kIdsFreeFlow = 5006,
  kIdsProgramP1 = 7000,    // 7000 to 7002: program codes 0 to 2
  kIdsProgramS1 = 7100,    // 7100 to 7104: program code 3, variants 0 to 4
  kIdsProgramT1 = 7200,
  kIdsProgramT2 = 7201,
  kIdsProgramOther = 7300,  // "%u-%u": the program and variant bytes
};

inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"Sirona"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nProgramme en marche\nPr\u00e9-vide\nSt\u00e9rilisation\n"
           u"Test\nSechage\nInconnu"},
    {5000, u"OK"},
    {5001, u"Erreur: %u"},
    {5002, u"Arr\u00eat manuel"},
    {5003, u"Cycle avort\u00e9"},
    {5004, u"Alarme"},
    {5005, u"Panne de courant"},
    {5006, u"ECOULEMENT LIBRE"},
    {7000, u"P1"},
    {7001, u"P2"},
    {7002, u"P3"},
    {7100, u"S1"},
    {7101, u"S2"},
    {7102, u"S3"},
    {7103, u"S4"},
    {7104, u"S5"},
    {7200, u"T1"},
    {7201, u"T2"},
    {7300, u"Programme %u-%u"},
    {20107, u"Code anom."},
    {20204, u"%D:%H:%M:%S"},
    {20205, u"%O:%M:%S"},
    {20206, u"%O"},
};

inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nProgramme running\nPre-vacuum\nSterilisation\nTest\nDrying\nUnknown"},
    {5001, u"Error: %u"},
    {5002, u"Manual stop"},
    {5003, u"Cycle aborted"},
    {5004, u"Alarm"},
    {5005, u"Power failure"},
    {5006, u"FREE FLOW"},
    {7300, u"Programme %u-%u"},
};
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nProgramm l\u00e4uft\nVorvakuum\nSterilisation\nTest\nTrocknung\n"
           u"Unbekannt"},
    {5001, u"Fehler: %u"},
    {5002, u"Manueller Halt"},
    {5003, u"Zyklus abgebrochen"},
    {5004, u"Alarm"},
    {5005, u"Stromausfall"},
    {5006, u"FREIER ABLAUF"},
    {7300, u"Programm %u-%u"},
};

}  // namespace kelo::parsers::sirona
