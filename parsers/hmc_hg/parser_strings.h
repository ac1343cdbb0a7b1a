// The texts of the HMC HG parser module: the stage names, the captions and
// formats of the record's device information, process data and sensors.
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::hmc {

inline constexpr UINT kHgCaptionCycleCounter = 12008;

inline constexpr kelo::com::StringEntry kHgStrings[] = {
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nProgramme en marche\nChauffage\nSt\u00e9rilisation\n"
           u"Equilibrage de la pression\nInconnu"},
    {kHgCaptionCycleCounter, u"Compteur de cycles"},
    {20100, u"Param\u00e8tres"},
    {20101, u"D\u00e9but"},
    {20102, u"Fin"},
    {20103, u"Dur\u00e9e"},
    {20104, u"Etat"},
    {20105, u"Programme"},
    {20106, u"R\u00e9sultat"},
    {20201, u"%d.%m.%Y %H:%M:%S"},
    {20202, u"%d.%m.%Y %H:%M:%S"},
    {20203, u"%H:%M:%S"},
    {30101, u"Base de temps"},
    {30102, u"%S s"},
};

// The same in English and German where a language words them otherwise
// (the captions are shared).
inline constexpr kelo::com::StringEntry kHgEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nProgramme running\nHeating\nSterilisation\n"
           u"Pressure equalisation\nUnknown"},
    {kHgCaptionCycleCounter, u"Cycle counter"},
};
inline constexpr kelo::com::StringEntry kHgGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nProgramm l\u00e4uft\nAufheizen\nSterilisation\n"
           u"Druckausgleich\nUnbekannt"},
    {kHgCaptionCycleCounter, u"Zyklusz\u00e4hler"},
};

}  // namespace kelo::parsers::hmc
