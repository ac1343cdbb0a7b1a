// The texts of the Assistina parser module: the state names, the lines of
// a cycle's report, the program names and the error texts.
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::assistina {

// Each number must equal that of its entry in kOwnStrings. The error texts 1600 to 1611 have no
// name here, as the token assembly reaches them through its table kErrorTexts.
enum StringId : unsigned {
  kIdsStateNames = 1104,
  kIdsCycleInformation = 1400,
  kIdsCycleStarted = 1401,
  kIdsCycleFinished = 1402,
  kIdsCycleFailed = 1403,
  // The placeholder fixes the argument: the callers of ModuleFormat pass a C string for %s and an
  // unsigned long for %lu, so the two must change together.
  kIdsSoftwareVersion = 1405,  // "%s"
  kIdsHardwareVersion = 1406,  // "%s"
  kIdsHardwareSerial = 1407,   // "%lu"
  kIdsDeviceSerial = 1408,     // "%lu"
  kIdsArticleNumber = 1409,    // "%lu"
  kIdsFillCycle = 1416,
  kIdsFillCycleOk = 1417,
  kIdsPumpsInside = 1418,      // "%lu"
  kIdsPumpsOutside = 1419,     // "%lu"
  kIdsProcessCycle = 1420,
  kIdsProcessCycleOk = 1421,
  kIdsInstruments = 1422,      // "%lu"
  // Reached as kIdsPort1 + port with port 0 to 2, so the three texts must stay consecutive; a port
  // 3 would already read 1426.
  kIdsPort1 = 1423,            // then 1424, 1425
  kIdsPieceDetected = 1426,
  kIdsPortEmpty = 1427,
  kIdsCycleNumber = 1428,      // "%lu"
  kIdsFillProgram = 1500,
  kIdsProcessProgram = 1501,
  // Used with COleDateTime::Format: 5 March 2024, 14:07:09 becomes 05.03.2024 14:07, without the
  // seconds.
  kIdsDateFormat = 20307,
};

// Here the state names are French and the other texts mostly English. The five names share one
// entry, parted by line feeds, so a translation has to keep their number and order.
inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"W&H Assistina"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nEnregistrement\nInconnu"},
    {1400, u"Cycle information:"},
    {1401, u"Cycle started"},
    {1402, u"Cycle finished"},
    {1403, u"Cycle failed"},
    {1405, u"SW-Version: %s"},
    {1406, u"HW-Version: %s"},
    {1407, u"HW-SN:          %lu"},
    {1408, u"Device-SN:      %lu"},
    {1409, u"Article number: %lu"},
    {1416, u"Fill cycle (200)"},
    {1417, u"Fill cycle OK"},
    {1418, u"Number of pumps inside:  %lu"},
    {1419, u"Number of pumps outside: %lu"},
    {1420, u"Process cycle (201)"},
    {1421, u"Process cycle OK"},
    {1422, u"Number of instruments: %lu"},
    {1423, u"Port 1:"},
    {1424, u"Port 2:"},
    {1425, u"Port 3:"},
    {1426, u"piece detected"},
    {1427, u"empty"},
    {1428, u"Cycle No.: %lu"},
    {1500, u"Fill cycle"},
    {1501, u"Process cycle"},
    {1600, u"Flow sensor Clean Error"},
    {1601, u"Flow sensor Oil Error"},
    {1602, u"Piece sensor Fail"},
    {1603, u"Stepper Motor Timeout"},
    {1604, u"Stepper Motor Fail"},
    {1605, u"Cover switch Fail"},
    {1606, u"Magnetic valve short circuit"},
    {1607, u"EEPROM Fail"},
    {1608, u"Program Flash Fail"},
    {1609, u"Process abort by Cover or waste drawer open"},
    {1610, u"Process abort by Start Stop button"},
    {1611, u"Process abort by Power Fail"},
    {20307, u"%d.%m.%Y %H:%M"},
};

// Holds just the state names, since the lines of the report are in English already.
inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nRecording\nUnknown"},
};
// The version, pump, port and error lines have no German entry. A translated format keeps its
// placeholder, as 1428 does.
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nAufzeichnung\nUnbekannt"},
    {1400, u"Zyklusinformation:"},
    {1401, u"Zyklus gestartet"},
    {1402, u"Zyklus beendet"},
    {1403, u"Zyklus fehlgeschlagen"},
    {1416, u"F\u00fcllzyklus (200)"},
    {1417, u"F\u00fcllzyklus OK"},
    {1420, u"Pflegezyklus (201)"},
    {1421, u"Pflegezyklus OK"},
    {1426, u"Instrument erkannt"},
    {1427, u"leer"},
    {1428, u"Zyklus Nr.: %lu"},
    {1500, u"F\u00fcllzyklus"},
    {1501, u"Pflegezyklus"},
};

}  // namespace kelo::parsers::assistina
