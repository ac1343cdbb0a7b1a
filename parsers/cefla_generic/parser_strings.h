// The texts of the Cefla frame parser module: the program and phase names,
// the result words and the time format of the notification lines (the
// captions are the stream parsers' shared ones).
#pragma once

#include "parsers/binary_data/packet_texts.h"
#include "platform/com/module_resources.h"

namespace kelo::parsers::cefla {

// Pairs the ids the parser code asks for with their texts: a main table, and short English and
// German lists that hold just the entries worded differently there. The parser's string module
// joins the main table with the shared stream captions and registers all three. Ids and numbered
// texts must stay in step, because code passes several of these texts on as formats.
enum StringId : unsigned {
  kIdsProgramFirst = 6001,  // programs 1 to 27 from here on
  kIdsProgramOther = 6099,  // "%lu": the program number
  kIdsPhaseOther = 7099,    // "%lu": the phase number
  // A COleDateTime format, put before a notification code when the frame's clock is readable: 29
  // December 2026, 10:00 gives "29.12.26 10:00:00".
  kIdsLineTime = 20304,
  // The first code beginning with "E" is appended to the result word, so a cycle can end as "OK
  // E12". The word itself depends on the special program alone.
  kIdsResultOk = 20601,
  kIdsResultNok = 20602,
};

// Must match the rows from 6001 on: 6001 + 27 - 1 = 6027, the last program name.
inline constexpr unsigned kProgramCount = 27;

// In 1104 the position is the state's number. Recording is 3 counted from 0, and a cycle starts at
// stage 4, so a state added before it would shift that start.
inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"Cefla"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nEnregistrement\nInconnu"},
    {6001, u"S 134\u00b0C Hollow Unwrapped"},
    {6002, u"S 134\u00b0C Veloce"},
    {6003, u"N 134\u00b0C Solid"},
    {6004, u"N 121\u00b0C Solid"},
    {6005, u"S 134\u00b0C Flash "},
    {6006, u"S 134\u00b0C Solid"},
    {6007, u"S 121\u00b0C Solid"},
    {6008, u"B 134\u00b0C Universal"},
    {6009, u"B 121\u00b0C Universal"},
    {6010, u"B 134\u00b0C Prion"},
    {6011, u"S 134\u00b0C Prion"},
    {6012, u"B 132\u00b0C Hollow Wrapped"},
    {6013, u"B 132\u00b0C Hollow Unwrapped"},
    {6014, u"B 121\u00b0C Rubber & Plastic"},
    {6015, u"S 132\u00b0C Solid Unwrapped"},
    {6016, u"S 132\u00b0C Solid Wrapped"},
    {6017, u"Custom"},
    {6018, u"Vacuum Test"},
    {6019, u"Helix/B&D Test"},
    {6020, u"B&D Test"},
    {6021, u"Clean Cycle"},
    {6022, u"PowerFail"},
    {6023, u"Emptying"},
    {6024, u"No Vaccum Test"},
    {6025, u"Components Test"},
    {6026, u"Safety Valve Test"},
    {6027, u"Final Emptying"},
    {6099, u"Program: %lu"},
    {7001, u"Start cycle"},
    {7002, u"Heating end"},
    {7003, u"First vacuum end"},
    {7004, u"Gravity phase end"},
    {7005, u"First pressure pulse end"},
    {7006, u"Second vacuum end"},
    {7007, u"Second pressure pulse"},
    {7008, u"Third vacuum end"},
    {7009, u"Equilibration time end"},
    {7010, u"Sterilization start"},
    {7011, u"Sterilization end"},
    {7012, u"Drying start"},
    {7013, u"Drying pulses start"},
    {7014, u"Drying pulses end"},
    {7015, u"Vacuum end"},
    {7016, u"Drying end"},
    {7017, u"First check end"},
    {7018, u"Second check end"},
    {7019, u"Cycle end"},
    {7099, u"Phase: %lu"},
    {20107, u"Code anom."},
    {20204, u"%D:%H:%M:%S"},
    {20205, u"%O:%M:%S"},
    {20206, u"%O"},
    {20304, u"%d.%m.%y %H:%M:%S"},
    {20601, u"OK"},
    {20602, u"NOK"},
    {kelo::parsers::packets::kIdsPacketsRefused, kelo::parsers::packets::kPacketsRefused},
};

// A translated 1104 needs the same states in the same order as the main table.
inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nRecording\nUnknown"},
};
// The translated 6099 must keep its "%lu", which takes the program number.
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nAufzeichnung\nUnbekannt"},
    {6099, u"Programm: %lu"},
};

}  // namespace kelo::parsers::cefla
