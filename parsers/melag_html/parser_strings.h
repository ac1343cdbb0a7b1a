// The texts of the Melag HTML parser module: the state names and the result
// texts (the captions are the stream parsers' shared ones).
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::melag_html {

enum StringId : unsigned {
  kIdsResultOk = 20601,      // a cycle whose status says so, without a result text
  kIdsResultNotOk = 20602,   // a failed cycle without an error text
  kIdsResultUnknown = 20603, // a page that says nothing of its status
  kIdsDeviceError = 20604,   // formats the device's error number
};

inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"parser_melag_html"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nProgramme en marche\nInconnu"},
    {20601, u"OK"},
    {20602, u"NOK"},
    {20603, u"Inconnu"},
    {20604, u"Erreur: %lu"},
};
inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nProgramme running\nUnknown"},
    {20602, u"Not OK"},
    {20603, u"Unknown"},
    {20604, u"Error: %lu"},
};
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nProgramm l\u00e4uft\nUnbekannt"},
    {20602, u"Nicht OK"},
    {20603, u"Unbekannt"},
    {20604, u"Fehler: %lu"},
};

}  // namespace kelo::parsers::melag_html
