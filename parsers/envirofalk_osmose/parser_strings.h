// The texts of the EnviroFalk reverse-osmosis parser module: the state names
// (the captions are the shared ones).
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::envirofalk {

enum StringId : unsigned {
  kIdsStateNames = 1104,
};

inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"EnviroFalk"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nEnregistrement\nInconnu"},
};
inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nRecording\nUnknown"},
};
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nAufzeichnung\nUnbekannt"},
};

}  // namespace kelo::parsers::envirofalk
