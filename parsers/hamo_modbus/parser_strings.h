// The texts of the Hamo washer parser module: the stage names and the
// error list's header and entries.
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::hamo {

enum HamoStringId : UINT {
  kIdsKnownError = 1200,
  // CTokenHamoErrors puts the value of an ERR field in place of "%s", so the text needs it in each
  // language.
  kIdsErrorNumber = 5000,
};

inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"parser_hamo_modbus"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nProgramme en marche\nInconnu"},
    {kIdsKnownError, u"Erreur connue :"},
    {kIdsErrorNumber, u"Num\u00e9ro - %s"},
    {20107, u"Code anom."},
    {20204, u"%D:%H:%M:%S"},
    {20205, u"%O:%M:%S"},
    {20206, u"%O"},
};

inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nProgramme running\nUnknown"},
    {kIdsKnownError, u"Known error:"},
    {kIdsErrorNumber, u"Number - %s"},
    {20107, u"Error code"},
};
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nProgramm l\u00e4uft\nUnbekannt"},
    {kIdsKnownError, u"Bekannter Fehler:"},
    {kIdsErrorNumber, u"Nummer - %s"},
    {20107, u"Fehlercode"},
};

}  // namespace kelo::parsers::hamo
