// The texts of the Jumo controller parser module: the state names and the
// two alarm line heads of a failed cycle (the captions are the shared ones).
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::jumo {

enum StringId : unsigned {
  kIdsStateNames = 1104,
  kIdsGroupAlarms = 6001,    // followed by the group alarm bits
  kIdsGeneralAlarms = 6002,  // followed by the general alarm bits
};

inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"Jumo"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nProgramme en marche\nInconnu"},
    {6001, u"Alarmes de groupes: "},
    {6002, u"Alarmes et anomalies g\u00e9n\u00e9rales: "},
};
inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nProgramme running\nUnknown"},
    {6001, u"Group alarms: "},
    {6002, u"General alarms and faults: "},
};
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nProgramm l\u00e4uft\nUnbekannt"},
    {6001, u"Gruppenalarme: "},
    {6002, u"Allgemeine Alarme und St\u00f6rungen: "},
};

}  // namespace kelo::parsers::jumo
