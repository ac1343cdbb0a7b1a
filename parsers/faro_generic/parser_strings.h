// The texts of the Faro printer text parser module: the stage names and the
// captions and formats of the record's process data.
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::faro {

inline constexpr kelo::com::StringEntry kGenericStrings[] = {
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nProgramme en marche\nInconnu"},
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
};

}  // namespace kelo::parsers::faro
