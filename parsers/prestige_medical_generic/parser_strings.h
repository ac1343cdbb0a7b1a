// The texts of the Prestige Medical parser module: the stage names, the
// program name of the system leak test and the captions and formats of the
// record's process data and sensors.
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::prestige {

inline constexpr UINT kSystemLeakTestName = 3000;

inline constexpr kelo::com::StringEntry kStrings[] = {
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nD\u00e9marrer\nProgramme en marche\n"
           u"Test d\u00b4\u00e9tanch\u00e9it\u00e9 de l\u00b4air\nSt\u00e9rilisation\nArr\u00eater\nTerminer\nInconnu"},
    {kSystemLeakTestName, u"Test de l\u00b4\u00e9tanch\u00e9it\u00e9 du Syst\u00e8me"},
    {20100, u"Param\u00e8tres"},
    {20101, u"D\u00e9but"},
    {20102, u"Fin"},
    {20103, u"Dur\u00e9e"},
    {20104, u"Etat"},
    {20105, u"Programme"},
    {20201, u"%d.%m.%Y %H:%M:%S"},
    {20202, u"%d.%m.%Y %H:%M:%S"},
    {20203, u"%H:%M:%S"},
    {30101, u"Base de temps"},
    {30102, u"%S s"},
};

// The same in English and German where a language words them otherwise
// (the captions are shared).
inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nStart\nProgramme running\nAir leak test\nSterilisation\n"
           u"Stop\nFinish\nUnknown"},
    {kSystemLeakTestName, u"System leak test"},
};
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nStart\nProgramm l\u00e4uft\nLuftdichtheitspr\u00fcfung\n"
           u"Sterilisation\nStopp\nEnde\nUnbekannt"},
    {kSystemLeakTestName, u"Dichtheitspr\u00fcfung des Systems"},
};

}  // namespace kelo::parsers::prestige
