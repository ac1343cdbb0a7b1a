// The texts of the Webeco parser module: the stage names, the program
// names and the numbered name of any other program.
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::webeco {

enum WebecoStringId : UINT {
  kIdsInstruments134 = 7011,
  kIdsTextiles134 = 7012,
  kIdsThermolabile121 = 7013,
  kIdsDisinfection105 = 7014,
  kIdsLeakTest = 7200,
  kIdsNumberedProgram = 7300,
};

inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"parser_webeco_generic"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nProgramme en marche\nPr\u00e9-vide\nSt\u00e9rilisation\nTest\n"
           u"Sechage\nInconnu"},
    {kIdsInstruments134, u"Instruments 134\u00b0"},
    {kIdsTextiles134, u"Textiles 134\u00b0"},
    {kIdsThermolabile121, u"Thermolabile 121\u00b0"},
    {kIdsDisinfection105, u"D\u00e9sinfection 105\u00b0"},
    {kIdsLeakTest, u"Test de fuite"},
    {kIdsNumberedProgram, u"Programme %u"},
    {20107, u"Code anom."},
    {20204, u"%D:%H:%M:%S"},
    {20205, u"%O:%M:%S"},
    {20206, u"%O"},
};

inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nProgramme running\nPre-vacuum\nSterilisation\nTest\nDrying\n"
           u"Unknown"},
    {kIdsInstruments134, u"Instruments 134\u00b0"},
    {kIdsTextiles134, u"Textiles 134\u00b0"},
    {kIdsThermolabile121, u"Thermolabile 121\u00b0"},
    {kIdsDisinfection105, u"Disinfection 105\u00b0"},
    {kIdsLeakTest, u"Leak test"},
    {kIdsNumberedProgram, u"Programme %u"},
    {20107, u"Error code"},
};
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nProgramm l\u00e4uft\nVorvakuum\nSterilisation\nTest\n"
           u"Trocknung\nUnbekannt"},
    {kIdsInstruments134, u"Instrumente 134\u00b0"},
    {kIdsTextiles134, u"Textilien 134\u00b0"},
    {kIdsThermolabile121, u"Thermolabil 121\u00b0"},
    {kIdsDisinfection105, u"Desinfektion 105\u00b0"},
    {kIdsLeakTest, u"Dichtigkeitstest"},
    {kIdsNumberedProgram, u"Programm %u"},
    {20107, u"Fehlercode"},
};

}  // namespace kelo::parsers::webeco
