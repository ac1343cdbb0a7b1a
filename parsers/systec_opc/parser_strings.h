// The texts of the Systec OPC UA parser module: its name, the state names
// and the result words (the captions are the stream parsers' shared ones).
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::systec {

enum StringId : unsigned {
  kIdsResultOk = 20601,
  kIdsResultNok = 20602,
};

inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"ParserSystecOpc"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nEnregistrement\nInconnu"},
    {20601, u"OK"},
    {20602, u"NOK"},
};

inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nRecording\nUnknown"},
};
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nAufzeichnung\nUnbekannt"},
};

}  // namespace kelo::parsers::systec
