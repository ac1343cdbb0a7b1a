// The texts of the Cantel EndoStore parser module: the state names and the
// result texts (the captions are the stream parsers' shared ones).
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::cantel {

enum StringId : unsigned {
  kIdsStateNames = 1104,
  kIdsResultPassed = 5000,
  kIdsNoResult = 5001,
};

inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"Cantel EndoStore"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nProgramme en marche\nPr\u00e9traitement\nSt\u00e9rilisation\nPost-traitement\nInconnu"},
    {5000, u"OK"},
    {5001, u"Aucun r\u00e9sultat dans l'historique"},
};
inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nProgramme running\nPre-treatment\nSterilisation\nPost-treatment\nUnknown"},
    {5001, u"No result in the history"},
};
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nProgramm l\u00e4uft\nVorbehandlung\nSterilisation\nNachbehandlung\nUnbekannt"},
    {5001, u"Kein Ergebnis in der Historie"},
};

}  // namespace kelo::parsers::cantel
