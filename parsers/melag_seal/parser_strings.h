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

}  // namespace kelo::parsers::melag_seal
