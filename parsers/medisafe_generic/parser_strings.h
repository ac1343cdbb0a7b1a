// The texts of the MediSafe printer-text parser module: its name and stage
// names (the captions are the stream parsers', stream_texts.h).
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::medisafe {

inline constexpr kelo::com::StringEntry kStrings[] = {
    {100, u"MediSafe"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nProgramme en marche\nInconnu"},
};

}  // namespace kelo::parsers::medisafe
