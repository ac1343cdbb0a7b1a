// The texts of the Cisa XML parser module: its name, the state names and
// the result word (the captions are the stream parsers' shared ones).
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::cisa_xml {

inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"ParserCisaXml"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nProgramme en marche\nPr\u00e9traitement\nSt\u00e9rilisation\n"
           u"Post-traitement\nInconnu"},
    {5000, u"OK"},
};

inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nProgram running\nPre-treatment\nSterilisation\nPost-treatment\n"
           u"Unknown"},
};
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nProgramm l\u00e4uft\nVorbehandlung\nSterilisation\n"
           u"Nachbehandlung\nUnbekannt"},
};

}  // namespace kelo::parsers::cisa_xml
