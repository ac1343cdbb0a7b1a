// The texts of the Sirona DAC printer-text parser module: its name, its
// stage names and the result text of a cycle that printed none (the
// captions are the stream parsers', stream_texts.h).
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::dac {

inline constexpr kelo::com::StringEntry kStrings[] = {
    {100, u"Sirona DAC"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nProgramme en marche\nInconnu"},
    {20603, u"Inconnu"},
};

// Its own words in English and German (the stage names are shared).
inline constexpr kelo::com::StringEntry kEnglish[] = {{20603, u"Unknown"}};
inline constexpr kelo::com::StringEntry kGerman[] = {{20603, u"Unbekannt"}};

}  // namespace kelo::parsers::dac
