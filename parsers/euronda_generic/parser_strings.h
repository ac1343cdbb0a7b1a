// The texts of the Euronda status-record parser module: the stage names,
// the program names and the result texts (the captions are the stream
// parsers' shared ones).
#pragma once

#include "parsers/binary_data/packet_texts.h"
#include "platform/com/module_resources.h"

namespace kelo::parsers::euronda {

enum StringId : unsigned {
  kIdsResultOk = 5000,
  kIdsResultError = 5001,  // "%u": the error code
  kIdsResultFault = 5002,  // "%u": the fault code
  kIdsSterileNotDry = 5006,
  kIdsProgramOther = 7300,  // "%u": the program number
  kIdsProgramFirst = 7400,  // programs 0 to 6 follow in order
};

inline constexpr unsigned kNamedPrograms = 7;

inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"Euronda"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nProgramme en marche\nPr\u00e9-vide\nSt\u00e9rilisation\n"
           u"Test\nSechage\nInconnu"},
    {5000, u"OK"},
    {5001, u"Erreur: %u"},
    {5002, u"D\u00e9faut: %u"},
    {5006, u"St\u00e9rilis\u00e9, non s\u00e9ch\u00e9"},
    {7300, u"Programme %u"},
    {7400, u"B 134"},
    {7401, u"B 134 Prions"},
    {7402, u"B 121"},
    {7403, u"Test de vide"},
    {7404, u"Test B&D"},
    {7405, u"Test Helix"},
    {7406, u"134 Eclair"},
    {20107, u"Code anom."},
    {20204, u"%D:%H:%M:%S"},
    {20205, u"%O:%M:%S"},
    {20206, u"%O"},
    {kelo::parsers::packets::kIdsPacketsRefused, kelo::parsers::packets::kPacketsRefused},
};

inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nProgram running\nPre-vacuum\nSterilisation\nTest\nDrying\nUnknown"},
    {5001, u"Error: %u"},
    {5002, u"Fault: %u"},
    {5006, u"Sterilised, not dried"},
    {7300, u"Program %u"},
    {7401, u"B 134 Prions"},
    {7403, u"Vacuum test"},
    {7404, u"B&D test"},
    {7405, u"Helix test"},
    {7406, u"134 Flash"},
};
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nProgramm l\u00e4uft\nVorvakuum\nSterilisation\nTest\nTrocknung\n"
           u"Unbekannt"},
    {5001, u"Fehler: %u"},
    {5002, u"St\u00f6rung: %u"},
    {5006, u"Sterilisiert, nicht getrocknet"},
    {7300, u"Programm %u"},
    {7401, u"B 134 Prionen"},
    {7403, u"Vakuumtest"},
    {7404, u"B&D-Test"},
    {7405, u"Helix-Test"},
    {7406, u"134 Blitz"},
};

}  // namespace kelo::parsers::euronda
