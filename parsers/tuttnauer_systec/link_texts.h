// The texts both Tuttnauer modules share: the stage names of the link's
// cycle states, and the module texts as the record's text form.
#pragma once

#include <string>

#include "platform/base/wintypes.h"

namespace kelo::parsers::tuttnauer {

inline constexpr const char16_t* kStageNamesFrench =
    u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nProgramme en marche\nPr\u00e9-vide\nAdmission de l'eau\n"
    u"Chauffer\nSt\u00e9rilisation\nA\u00e9ration\nSechage\nMaintien de la temp\u00e9rature\nTest\nInconnu";
inline constexpr const char16_t* kStageNamesEnglish =
    u"Unknown\nCycle completed\nCancelled\nProgram running\nPre-vacuum\nWater intake\nHeating\nSterilisation\n"
    u"Venting\nDrying\nHolding the temperature\nTest\nUnknown";
inline constexpr const char16_t* kStageNamesGerman =
    u"Unbekannt\nZyklus beendet\nAbgebrochen\nProgramm l\u00e4uft\nVorvakuum\nWassereinlass\nAufheizen\n"
    u"Sterilisation\nBel\u00fcftung\nTrocknung\nTemperatur halten\nTest\nUnbekannt";

// The text of the module that links the caller.
std::string Text(UINT id);
// The text, a printf format of one unsigned, filled in.
std::string Formatted(UINT format_id, unsigned value);

}  // namespace kelo::parsers::tuttnauer
