// The texts of the Entrhal sealer parser module: the stage names, the
// result word, the column captions of the table of sealings and the
// captions and formats of the record's process data and sensors.
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::entrhal_seal {

// The module's own texts; the process-data captions and formats are the
// stream parsers' shared ones (stream_texts.h).
inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"parser_entrhal_seal"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nEn cours\nInconnu"},
    {5000, u"OK"},
    {6001, u"N\u00b0 de s\u00e9rie"},
    {6002, u"Temp."},
    {6003, u"Pression"},
    {6004, u"Vites."},
    {6005, u"Heure"},
    {6006, u"Exp."},
    {6007, u"Fab."},
    {6008, u"Res."},
    {12008, u"Compteur de cycles"},
    {20107, u"Code anom."},
    {20204, u"%D:%H:%M:%S"},
    {20205, u"%O:%M:%S"},
    {20206, u"%O"},
};

// The same in English and German where a language words them otherwise
// (the process-data captions come with the stream parsers' translations).
inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nRunning\nUnknown"},
    {6001, u"Serial no."}, {6003, u"Pressure"}, {6004, u"Speed"}, {6005, u"Time"}, {6006, u"Exp."},
    {6007, u"Mfd."}, {12008, u"Cycle counter"}, {20107, u"Fault code"},
};
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nL\u00e4uft\nUnbekannt"},
    {6001, u"Seriennr."}, {6003, u"Druck"}, {6004, u"Geschw."}, {6005, u"Uhrzeit"}, {6006, u"Verf."},
    {6007, u"Herst."}, {6008, u"Erg."}, {12008, u"Zyklusz\u00e4hler"}, {20107, u"Fehlercode"},
};

}  // namespace kelo::parsers::entrhal_seal
