// The texts of the Melag printer-text parser module: its name and stage
// names (the captions are the stream parsers', stream_texts.h). The result
// words are carried for the module's users; the parser writes none of
// them.
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::melag_text {

inline constexpr kelo::com::StringEntry kStrings[] = {
    {100, u"Melag Text"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nProgramme en marche\nInconnu"},
    {5000, u"OK"},
    {5001, u"Erreur"},
    {5006, u"St\u00e9rilis\u00e9, non s\u00e9ch\u00e9"},
};

// Its own words in English and German (the stage names are shared).
inline constexpr kelo::com::StringEntry kEnglish[] = {{5001, u"Error"}, {5006, u"Sterilised, not dried"}};
inline constexpr kelo::com::StringEntry kGerman[] = {{5001, u"Fehler"},
                                                     {5006, u"Sterilisiert, nicht getrocknet"}};

}  // namespace kelo::parsers::melag_text
