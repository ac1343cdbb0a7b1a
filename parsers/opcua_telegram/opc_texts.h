// The texts the OPC UA steriliser parser modules share in their string
// tables: the state names and the result words, with their translations.
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::opcua {

enum OpcStringId : unsigned {
  kIdsStateNames = 1104,
  kIdsResultOk = 20601,
  kIdsResultNok = 20602,
  kIdsVariablesUnknown = 20603,
};

inline constexpr const char16_t* kStateNames = u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nEnregistrement\nInconnu";
// The device message while the server knows none of the variables read.
inline constexpr const char16_t* kVariablesUnknown =
    u"Le serveur OPC UA ne conna\u00eet aucune des variables lues (BadNodeIdUnknown) : v\u00e9rifier l'espace de noms";

inline constexpr kelo::com::StringEntry kEnglishTexts[] = {
    {kIdsStateNames, u"Unknown\nCycle completed\nCancelled\nRecording\nUnknown"},
    {kIdsVariablesUnknown, u"The OPC UA server knows none of the variables read (BadNodeIdUnknown): check the namespace"},
};
inline constexpr kelo::com::StringEntry kGermanTexts[] = {
    {kIdsStateNames, u"Unbekannt\nZyklus beendet\nAbgebrochen\nAufzeichnung\nUnbekannt"},
    {kIdsVariablesUnknown, u"Der OPC-UA-Server kennt keine der gelesenen Variablen (BadNodeIdUnknown): Namensraum pr\u00fcfen"},
};

}  // namespace kelo::parsers::opcua
