// The texts of the Melag sealer report module: state names and the
// captions of the seal table and of the block above it (with English and
// German).
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::melag_seal3 {

// The tables below repeat these ids as plain numbers and nothing ties the two together at compile
// time. An id changed here must be changed in each table that lists it. Id 100 has no enumerator.
enum StringId : unsigned {
  // One text holds five names joined by line feeds. A translation must keep their number and
  // order: the third is Annulé, Cancelled and Abgebrochen in the three tables.
  kIdsStateNames = 1104,
  kIdsCaptionStatus = 1200,
  kIdsCaptionTime = 1201,
  kIdsCaptionSpeed = 1202,
  kIdsCaptionTemperature = 1203,
  kIdsCaptionForce = 1204,
  kIdsCaptionBatch = 1205,
  kIdsCaptionDay = 1206,
  kIdsCaptionService = 1207,
  kIdsCaptionTotal = 1208,
  kIdsCaptionSealCheck = 1209,
  kIdsCaptionDeviceName = 1300,
  kIdsCaptionFirmware = 1301,
  kIdsCaptionServiceDate = 1302,
  kIdsCaptionUser = 1310,
  kIdsCaptionBatchId = 1311,
  kIdsCaptionSpeedMinimum = 1320,
  kIdsCaptionSpeedMaximum = 1321,
  kIdsCaptionTemperatureMinimum = 1322,
  kIdsCaptionTemperatureMaximum = 1323,
  kIdsCaptionForceMinimum = 1324,
  kIdsCaptionForceMaximum = 1325,
};

// The base texts mix French with English: the golden test expects "Appareil" and "Software
// Version" in the same block.
inline constexpr kelo::com::StringEntry kStrings[] = {
    {100, u"ParserMelagSeal3"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nEnregistrement\nInconnu"},
    {1200, u"Status"},
    {1201, u"Time"},
    {1202, u"Speed"},
    {1203, u"Temp"},
    {1204, u"Force"},
    {1205, u"Batch"},
    {1206, u"Day"},
    {1207, u"Service"},
    {1208, u"Total"},
    {1209, u"Seal Check"},
    {1300, u"Appareil"},
    {1301, u"Software Version"},
    {1302, u"Maintenance date"},
    {1310, u"Utilisateur"},
    {1311, u"Batch Id"},
    {1320, u"Vitesse (min)"},
    {1321, u"Vitesse (max)"},
    {1322, u"Temp\u00e9rature (min)"},
    {1323, u"Temp\u00e9rature (max)"},
    {1324, u"Force (min)"},
    {1325, u"Force (max)"},
};

// Lists just the ids whose base text is French. "Status" or "Force (min)" already reads as English
// in kStrings, so a base text changed to French needs an entry here.
inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nRecording\nUnknown"},
    {1300, u"Device"},
    {1310, u"User"},
    {1320, u"Speed (min)"},
    {1321, u"Speed (max)"},
    {1322, u"Temperature (min)"},
    {1323, u"Temperature (max)"},
};

// Covers each id of kStrings but 100, even where the text is the same, as with "Status" and
// "Temp". A caption added to the base table needs a German entry too.
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nAufzeichnung\nUnbekannt"},
    {1200, u"Status"},
    {1201, u"Zeit"},
    {1202, u"Geschw."},
    {1203, u"Temp"},
    {1204, u"Kraft"},
    {1205, u"Charge"},
    {1206, u"Tag"},
    {1207, u"Wartung"},
    {1208, u"Gesamt"},
    {1209, u"Siegelpr\u00fcfung"},
    {1300, u"Ger\u00e4t"},
    {1301, u"Softwareversion"},
    {1302, u"Wartungsdatum"},
    {1310, u"Benutzer"},
    {1311, u"Chargen-Id"},
    {1320, u"Geschwindigkeit (min)"},
    {1321, u"Geschwindigkeit (max)"},
    {1322, u"Temperatur (min)"},
    {1323, u"Temperatur (max)"},
    {1324, u"Kraft (min)"},
    {1325, u"Kraft (max)"},
};

}  // namespace kelo::parsers::melag_seal3
