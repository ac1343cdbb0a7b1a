// The texts of the Thermo IMS parser module: the state names (the captions
// are the stream parsers' shared ones).
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::ims {

inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"Thermo IMS"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nD\u00e9part\nV\u00e9rification H2O\nPr\u00e9-vide\nPurge\n"
           u"R\u00e9chauffage\nSt\u00e9rilisation\nRefroidissement\nS\u00e9chage\nCompensation de pression\nInconnu"},
    {5000, u"OK"},
    {20107, u"Code anom."},
    {20204, u"%D:%H:%M:%S"},
    {20205, u"%O:%M:%S"},
    {20206, u"%O"},
};

inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nStart\nH2O check\nPre-vacuum\nPurge\nHeating\nSterilisation\n"
           u"Cooling\nDrying\nPressure equalisation\nUnknown"},
};

inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nStart\nH2O-Pr\u00fcfung\nVorvakuum\nEntl\u00fcftung\nAufheizen\n"
           u"Sterilisation\nAbk\u00fchlen\nTrocknung\nDruckausgleich\nUnbekannt"},
};

}  // namespace kelo::parsers::ims
