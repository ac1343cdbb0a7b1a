// The texts of both Lautenschlaeger parser modules: the names of the cycle
// stages and the captions and formats of the record's process data and
// sensors (their translations are the stream parsers' shared ones).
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

}  // namespace kelo::parsers::lautenschlaeger
