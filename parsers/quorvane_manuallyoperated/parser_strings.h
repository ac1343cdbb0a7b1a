// The texts of the manually operated processes' parser module: the state
// names, with their English and German words, and the stage names, which
// the parser does not read (its name comes with the shared texts).
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::manual {

inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {20390, u"Inconnu\nCycle termin\u00E9\nAnnul\u00E9\nProgramme en marche\nInconnu"},
    {20401, u"Inconnu"},
    {20402, u"Cycle termin\u00E9"},
    {20403, u"Annul\u00E9"},
    {20404, u"Programme en marche"},
    {20405, u"Pr\u00E9-vide"},
    {20406, u"St\u00E9rilisation"},
    {20407, u"Test"},
    {20408, u"S\u00E9chage"},
    {20409, u"Enregistrement"},
    {20410, u"Augmentation pression"},
    {20411, u"Test de vide"},
    {20412, u"Teste fuite"},
    {20413, u"Compensation pression"},
    {20414, u"D\u00E9marrer"},
    {20415, u"Pr\u00E9traitement"},
    {20416, u"Temps de mesure"},
    {20417, u"Post-vide"},
    {20418, u"Post-traitement"},
    {20419, u"Termin\u00E9"},
};

inline constexpr kelo::com::StringEntry kEnglish[] = {
    {20390, u"Unknown\nCycle finished\nCancelled\nProgram running\nUnknown"},
};
inline constexpr kelo::com::StringEntry kGerman[] = {
    {20390, u"Unbekannt\nZyklus beendet\nAbgebrochen\nProgramm l\u00E4uft\nUnbekannt"},
};

}  // namespace kelo::parsers::manual
