// The texts the OPC UA steriliser parser modules share in their string
// tables: the state names and the result words, with their translations.
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::opcua {

enum OpcStringId : unsigned {
  kIdsStateNames = 1104,
  kIdsResultOk = 20601,
  kIdsResultNok = 20602,
};

inline constexpr const char16_t* kStateNames = u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nEnregistrement\nInconnu";

inline constexpr kelo::com::StringEntry kEnglishTexts[] = {
    {kIdsStateNames, u"Unknown\nCycle completed\nCancelled\nRecording\nUnknown"},
};
inline constexpr kelo::com::StringEntry kGermanTexts[] = {
    {kIdsStateNames, u"Unbekannt\nZyklus beendet\nAbgebrochen\nAufzeichnung\nUnbekannt"},
};

}  // namespace kelo::parsers::opcua
