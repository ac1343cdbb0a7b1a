// Identities of the MTD Stoma printout parser: its interface and its
// module's own texts (the class's identity is in the parser ids).
#pragma once

#include "platform/base/guid.h"
#include "platform/com/module_resources.h"
#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserMtdStoma : IParser {
  KELO_IID(0xD212CE30, 0x3A4B, 0x4AA2, 0x86, 0xD0, 0xBE, 0xCD, 0xE5, 0x52, 0xF2, 0x21);
  using Base = IParser;
};

namespace kelo::parsers::stoma {

// State 3 is the running program; the time base of the sensors section.
inline constexpr kelo::com::StringEntry kOwnTexts[] = {
    {1104, u"Inconnu\nCycle termin\u00E9\nAnnul\u00E9\nProgramme en marche\nInconnu"},
    {30101, u"Base de temps"},
    {30102, u"%S s"},
};

// The same in English and German where a language words them otherwise.
inline constexpr kelo::com::StringEntry kOwnEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nProgramme running\nUnknown"},
    {30101, u"Time base"},
};
inline constexpr kelo::com::StringEntry kOwnGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nProgramm l\u00E4uft\nUnbekannt"},
    {30101, u"Zeitbasis"},
};

}  // namespace kelo::parsers::stoma
