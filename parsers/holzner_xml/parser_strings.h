// The texts of the Holzner XML parser module: the state names and the
// result texts of a document's result number (the captions are the stream
// parsers' shared ones).
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::holzner {

enum StringId : unsigned {
  kIdsStateNames = 1104,
  kIdsChargeValid = 5000,
  kIdsChargeInvalid = 5001,
};

inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"Holzner XML"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nProgramme en marche\nPr\u00e9traitement\nSt\u00e9rilisation\nPost-traitement\nInconnu"},
    {5000, u"Charge valid"},
    {5001, u"Charge invalid"},
};
inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nProgramme running\nPre-treatment\nSterilisation\nPost-treatment\nUnknown"},
    {5000, u"Load valid"},
    {5001, u"Load invalid"},
};
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nProgramm l\u00e4uft\nVorbehandlung\nSterilisation\nNachbehandlung\nUnbekannt"},
    {5000, u"Charge g\u00fcltig"},
    {5001, u"Charge ung\u00fcltig"},
};

}  // namespace kelo::parsers::holzner
