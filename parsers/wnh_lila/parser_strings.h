// The texts of the W&H Lisa/Lara report parser module: its name and the
// state names (the captions are the stream parsers' shared ones).
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::wnh_lila {

inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"ParserWnhLisaLara"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nProgramme en marche\nInconnu"},
};

inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nProgram running\nUnknown"},
};
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nProgramm l\u00e4uft\nUnbekannt"},
};

}  // namespace kelo::parsers::wnh_lila
