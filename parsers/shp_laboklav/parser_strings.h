// The texts of the Laboklav parser module: the state names, the program
// name, the stage names, the result texts and the alarm line.
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::laboklav {

// The string tables below spell these ids as plain numbers, so a changed or added id must be
// changed or added there as well.
enum StringId : unsigned {
  // One string holds all five names, separated by line breaks. Their position counts, so each
  // translation must keep the same five in the same order.
  kIdsStateNames = 1104,
  kIdsProgram = 1200,            // "%lu": the program number
  // CTokenAssemblyLaboklav::StageText adds a code's index in its table to this id: code 103 has
  // index 24 and gives 1324, "Heating". Inserting a name therefore means inserting its code at the
  // same place.
  kIdsFirstStage = 1300,         // 1300 to 1338, in the order of the stage table
  // Directly follows the last stage name, so a fortieth stage cannot be appended without moving
  // this id.
  kIdsUnknownStage = 1339,       // "%lu", "%lu": the stage code and the high byte of its value
  kIdsResultCorrect = 1400,
  kIdsResultOperator = 1401,
  kIdsResultService = 1402,
  kIdsResultMalfunction = 1403,
  kIdsResultCommunication = 1404,
  kIdsResultTest = 1405,
  kIdsResultOther = 1406,        // "%lu", "%lx": the result value twice
  kIdsAlarm = 1407,              // "%lu" channel, "%lu" position, "%lu" value
};

// The state names are French here while the other texts are English, which is why kEnglish
// restates the state names alone. A format's placeholders must fit the arguments the token
// assembly passes, all of them unsigned long. In 1407 the value is padded to three digits, so 7
// prints as [007], and the text carries its own line break.
inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"SHP Laboklav"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nEnregistrement\nInconnu"},
    {1200, u"P%lu"},
    {1300, u"Initialization"},
    {1301, u"Waiting for program"},
    {1302, u"Waiting for pressure in jacket"},
    {1303, u"Countdown of the set time of jacket heating"},
    {1304, u"Keeping the pressure in jacket"},
    {1305, u"Waiting for pressure in jacket"},
    {1306, u"Keeping the pressure in jacket"},
    {1307, u"Checking NTP conditions"},
    {1308, u"Closing the door on clean side"},
    {1309, u"Auto start function is set"},
    {1310, u"Waiting for pressure in jacket"},
    {1311, u"Step: steam inlet in the chamber"},
    {1312, u"Step: steam outlet from the chamber"},
    {1313, u"Cold water testing"},
    {1314, u"Cycle initiation"},
    {1315, u"Waiting for seal pressure"},
    {1316, u"Countdown of the set sealing time"},
    {1317, u"Preparation of the vacuum in the chamber"},
    {1318, u"Steam rinsing"},
    {1319, u"Step: Steam inlet in the chamber"},
    {1320, u"Step: Steam outlet from the chamber"},
    {1321, u"Gravity air remove, step: Heating"},
    {1322, u"Gravity air remove, step: Countdown of the set time"},
    {1323, u"Waiting for chamber temperature"},
    {1324, u"Heating"},
    {1325, u"Countdown given exposure time"},
    {1326, u"Countdown pressure stabilization time"},
    {1327, u"Countdown of the set test time"},
    {1328, u"Decreasing the value of pressure in the chamber"},
    {1329, u"Achieving the set value of vacuum"},
    {1330, u"Countdown given drying time"},
    {1331, u"Achieving the set value of temperature in the chamber"},
    {1332, u"One step pressure reduction in the chamber"},
    {1333, u"Chamber aeration"},
    {1334, u"Pressure reduction at the seal"},
    {1335, u"Countdown of the set unsealing time"},
    {1336, u"Countdown of the set equalizing time"},
    {1337, u"Achieving the set value of temperature in the chamber"},
    {1338, u"Waiting at the end of the cycle"},
    {1339, u"Unknown stage %lu (%lu)"},
    {1400, u"Correct cycle"},
    {1401, u"Interrupted by operator"},
    {1402, u"Interrupted in service mode"},
    {1403, u"Device malfunction"},
    {1404, u"Lost communication"},
    {1405, u"Test not OK"},
    {1406, u"Result: %lu (0x%.04lx)"},
    {1407, u"Alarm - Channel (NWK): [%lu], Position (POZ): [%lu], Value: [%.03lu]\n"},
    {20307, u"%d.%m.%Y %H:%M"},
};

inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nRecording\nUnknown"},
};
// The stage names 1300 to 1338 and the program format have no German entry. A translated format
// must keep the number, type and order of its placeholders, because the same arguments are passed
// whatever the language.
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nAufzeichnung\nUnbekannt"},
    {1339, u"Unbekannte Phase %lu (%lu)"},
    {1400, u"Zyklus korrekt"},
    {1401, u"Vom Bediener abgebrochen"},
    {1402, u"Im Servicemodus abgebrochen"},
    {1403, u"Ger\u00e4test\u00f6rung"},
    {1404, u"Verbindung verloren"},
    {1405, u"Test nicht in Ordnung"},
    {1406, u"Ergebnis: %lu (0x%.04lx)"},
    {1407, u"Alarm - Kanal (NWK): [%lu], Position (POZ): [%lu], Wert: [%.03lu]\n"},
};

}  // namespace kelo::parsers::laboklav
