// The texts of both Lautenschlaeger parser modules: the names of the cycle
// stages and the captions and formats of the record's process data and
// sensors, with their translations.
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::lautenschlaeger {

inline constexpr kelo::com::StringEntry kStrings[] = {
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nProgramme en marche\nPr\u00e9traitement\nSt\u00e9rilisation\n"
           u"Post-traitement\nInconnu"},
    {20100, u"Param\u00e8tres"},
    {20101, u"D\u00e9but"},
    {20102, u"Fin"},
    {20103, u"Dur\u00e9e"},
    {20104, u"Etat"},
    {20105, u"Programme"},
    {20110, u"Num\u00e9ro de Charge."},
    {20201, u"%d.%m.%Y %H:%M:%S"},
    {20202, u"%d.%m.%Y %H:%M:%S"},
    {20203, u"%H:%M:%S"},
    {30101, u"Base de temps"},
    {30102, u"%S s"},
};

// The same texts in English and German where a language words them
// otherwise.
inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nProgramme running\nPre-treatment\nSterilisation\n"
           u"Post-treatment\nUnknown"},
    {20100, u"Parameters"},
    {20101, u"Start"},
    {20102, u"End"},
    {20103, u"Duration"},
    {20104, u"State"},
    {20105, u"Programme"},
    {20110, u"Batch number"},
    {20201, u"%d/%m/%Y %H:%M:%S"},
    {20202, u"%d/%m/%Y %H:%M:%S"},
    {30101, u"Time base"},
};

inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nProgramm l\u00e4uft\nVorbehandlung\nSterilisation\n"
           u"Nachbehandlung\nUnbekannt"},
    {20100, u"Parameter"},
    {20101, u"Beginn"},
    {20102, u"Ende"},
    {20103, u"Dauer"},
    {20104, u"Zustand"},
    {20105, u"Programm"},
    {20110, u"Chargennummer"},
    {30101, u"Zeitbasis"},
};

}  // namespace kelo::parsers::lautenschlaeger
