// The texts of the Zared DGS parser module: the stage names and the word of
// a good result (the record captions are the stream parsers' shared ones).
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::zared_dgs {

inline constexpr unsigned kIdsStateNames = 1104;

inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"ParserZaredXmlDgs"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nProgramme en marche\nPr\u00e9traitement\nSt\u00e9rilisation\n"
           u"Post-traitement\nInconnu"},
    {5000, u"OK"},
};

inline constexpr kelo::com::StringEntry kEnglish[] = {{5000, u"OK"}};
inline constexpr kelo::com::StringEntry kGerman[] = {{5000, u"OK"}};

}  // namespace kelo::parsers::zared_dgs
