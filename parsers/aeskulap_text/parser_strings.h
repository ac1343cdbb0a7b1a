// The texts of the Aesculap printer-text parser module: its name and stage
// names (the captions are the stream parsers', stream_texts.h).
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::aes {

inline constexpr kelo::com::StringEntry kStrings[] = {
    {100, u"Aesculap"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nD\u00e9roulement de programme\nInconnu"},
};

}  // namespace kelo::parsers::aes
