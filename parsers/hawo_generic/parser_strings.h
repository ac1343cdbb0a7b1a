// The texts of the Hawo sealer module: the batch report's header captions,
// column captions and units, the stage names and the captions and formats
// of the record's process data.
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::hawo {

// The module's own texts; the process-data captions and formats are the
// stream parsers' shared ones.
inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"parser_hawo_generic"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nProgramme en cours\nInconnu"},
    {5000, u"OK"},
    {6000, u"Op\u00e9rateur: "},
    {6001, u"Date d'expiration: "},
    {6002, u"Compt."},
    {6003, u"Heure"},
    {6004, u"Temp."},
    {6005, u"Press."},
    {6006, u"Dur\u00e9e"},
    {6007, u"Err"},
    {6008, u"Vitesse"},
    {6009, u"Texte"},
    {6010, u"No de charge: "},
    {6100, u"Pck."},
    {6101, u"Id"},
    {6102, u"Lot"},
    {6103, u"Inf."},
    {6104, u"Ster."},
    {6105, u"Dev."},
    {6106, u"CE"},
    {6107, u"Qnty"},
    {6108, u"Scn."},
    {6109, u"Ref."},
    {6110, u"Proc."},
    {7000, u"\u00b0C"},
    {7001, u"s"},
    {7002, u"m/min"},
    {7100, u"N/cm\u00b2"},
    {7101, u"V"},
    {7102, u"N"},
    {20107, u"Code anom."},
    {20204, u"%D:%H:%M:%S"},
    {20205, u"%O:%M:%S"},
    {20206, u"%O"},
};

// The same in English and German where a language words them otherwise;
// the column captions are short enough to fit the widths the French set.
inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nProgramme running\nUnknown"},
    {6000, u"Operator: "},
    {6001, u"Expiry date: "},
    {6002, u"Count"},
    {6003, u"Time"},
    {6005, u"Force"},
    {6006, u"Dur."},
    {6008, u"Speed"},
    {6009, u"Text"},
    {6010, u"Load number: "},
    {6104, u"Ster."},
    {6107, u"Qty"},
    {6108, u"Scan"},
    {20107, u"Fault code"},
};
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nProgramm l\u00e4uft\nUnbekannt"},
    {6000, u"Bediener: "},
    {6001, u"Verfallsdatum: "},
    {6002, u"Z\u00e4hler"},
    {6003, u"Zeit"},
    {6005, u"Kraft"},
    {6006, u"Dauer"},
    {6007, u"Fehl"},
    {6008, u"Geschw."},
    {6009, u"Text"},
    {6010, u"Chargennummer: "},
    {6101, u"Kennung"},
    {6102, u"Los"},
    {6104, u"Steril."},
    {6105, u"Ger."},
    {6107, u"Menge"},
    {6108, u"Scan"},
    {6109, u"Ref."},
    {20107, u"Fehlercode"},
};

}  // namespace kelo::parsers::hawo
