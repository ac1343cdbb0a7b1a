// Identities of the NewMed printout parser: its interface and its module's
// own texts (the class's identity is in the parser ids).
#pragma once

#include "platform/base/guid.h"
#include "platform/com/module_resources.h"
#include "platform/com/unknown.h"
#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"

struct IParserNewMedRegEx : IParser {
  KELO_IID(0x1670C0A9, 0x56EC, 0x4863, 0x99, 0xDD, 0x34, 0x61, 0x62, 0xCA, 0x33, 0x86);
  using Base = IParser;
};

namespace kelo::parsers::newmed {

inline constexpr kelo::com::StringEntry kOwnTexts[] = {
    {1104, u"Inconnu\nCycle termin\u00E9\nAnnul\u00E9\nEnregistrement\nStabilisation\nSt\u00E9rilisation\n"
           u"S\u00E9chage\nInconnu"},
};

// The same in English and German where a language words them otherwise.
inline constexpr kelo::com::StringEntry kOwnEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nRecording\nStabilisation\nSterilisation\nDrying\nUnknown"},
};
inline constexpr kelo::com::StringEntry kOwnGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nAufzeichnung\nStabilisierung\nSterilisation\nTrocknen\n"
           u"Unbekannt"},
};

}  // namespace kelo::parsers::newmed
