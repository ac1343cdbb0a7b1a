// The texts of the sealer parser module: the column captions of the table
// of sealings, the stage names and the captions and formats of the
// record's process data and sensors.
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::melag_seal {

inline constexpr kelo::com::StringEntry kStrings[] = {
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nEn cours\nInconnu"},
    {5000, u"OK"},
    {6001, u"Compt"},
    {6002, u"Temp."},
    {6003, u"Press"},
    {6004, u"Vitesse"},
    {6005, u"Heure"},
    {6006, u"Limites"},
    {6007, u"Err"},
    {12008, u"Compteur de cycles"},
    {20100, u"Param\u00e8tres"},
    {20101, u"D\u00e9but"},
    {20102, u"Fin"},
    {20103, u"Dur\u00e9e"},
    {20104, u"Etat"},
    {20105, u"Programme"},
    {20106, u"R\u00e9sultat"},
    {20110, u"Num\u00e9ro de Charge."},
    {20201, u"%d.%m.%Y %H:%M:%S"},
    {20202, u"%d.%m.%Y %H:%M:%S"},
    {20203, u"%H:%M:%S"},
    {30101, u"Base de temps"},
    {30102, u"%S s"},
};

// The same in English and German where a language words them otherwise
// (the captions are shared).
inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nRunning\nUnknown"},
    {6001, u"Count"}, {6003, u"Force"}, {6004, u"Speed"}, {6005, u"Time"}, {6006, u"Limits"},
    {12008, u"Cycle counter"},
};
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nL\u00e4uft\nUnbekannt"},
    {6001, u"Z\u00e4hler"}, {6003, u"Kraft"}, {6004, u"Geschw."}, {6005, u"Uhrzeit"}, {6006, u"Grenzen"},
    {6007, u"Fehler"}, {12008, u"Zyklusz\u00e4hler"},
};

}  // namespace kelo::parsers::melag_seal
