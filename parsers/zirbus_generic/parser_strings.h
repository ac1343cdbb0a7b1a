// The texts of the Zirbus parser module: the stage names and end results
// of the process log and the word between an alarm's time and its code, in
// the French build's words (the device's own), with their German words.
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::zirbus {

enum StringId : UINT {
  kIdsPreheat = 2017,
  kIdsVacuum = 2020,
  kIdsHeatingBetween = 2021,
  kIdsHeatingUp = 2022,
  kIdsSterilization = 2023,
  kIdsPressureRelease = 2024,
  kIdsVacuumHolding = 2025,
  kIdsPostVacuum = 2026,
  kIdsDrying = 2027,
  kIdsAeration = 2028,
  kIdsTestVacuum = 2041,
  kIdsTestSettling = 2042,
  kIdsTestStage = 2043,
  kIdsEndNoError = 2129,
  kIdsEndCancelled = 2130,
  kIdsTestFailed = 2144,
  kIdsTestSucceeded = 2145,
  kIdsAlarm = 2200,  // between the point's time and the alarm code
};

inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {kIdsPreheat, u"Preheat the chamber"},
    {kIdsVacuum, u"Vacuum stage"},
    {kIdsHeatingBetween, u"Heating phase (between vacuum stages"},
    {kIdsHeatingUp, u"Heating phase (up to sterilization temperature)"},
    {kIdsSterilization, u"Sterilization"},
    {kIdsPressureRelease, u"Pressure release"},
    {kIdsVacuumHolding, u"Vacuum holding time"},
    {kIdsPostVacuum, u"Post-vacuum"},
    {kIdsDrying, u"Drying"},
    {kIdsAeration, u"Aeration"},
    {kIdsTestVacuum, u"Vacuum stage"},
    {kIdsTestSettling, u"Settling stage"},
    {kIdsTestStage, u"Test stage"},
    {kIdsEndNoError, u"END of program, no error(s)"},
    {kIdsEndCancelled, u"END of program, program CANCELLED!"},
    {kIdsTestFailed, u"Vacuum-air test FAILED!"},
    {kIdsTestSucceeded, u"Vacuum-air test succeeded"},
    {kIdsAlarm, u" Alarm: "},
};

// English words them as the device does.
inline constexpr kelo::com::StringEntry kEnglish[] = {
    {kIdsHeatingBetween, u"Heating phase (between vacuum stages)"},
};
inline constexpr kelo::com::StringEntry kGerman[] = {
    {kIdsPreheat, u"Kammer vorheizen"},
    {kIdsVacuum, u"Vakuumphase"},
    {kIdsHeatingBetween, u"Heizphase (zwischen Vakuumphasen)"},
    {kIdsHeatingUp, u"Heizphase (bis Sterilisationstemperatur)"},
    {kIdsSterilization, u"Sterilisation"},
    {kIdsPressureRelease, u"Druckentlastung"},
    {kIdsVacuumHolding, u"Vakuumhaltezeit"},
    {kIdsPostVacuum, u"Nachvakuum"},
    {kIdsDrying, u"Trocknung"},
    {kIdsAeration, u"Bel\u00FCftung"},
    {kIdsTestVacuum, u"Vakuumphase"},
    {kIdsTestSettling, u"Ausgleichsphase"},
    {kIdsTestStage, u"Testphase"},
    {kIdsEndNoError, u"Programmende, kein Fehler"},
    {kIdsEndCancelled, u"Programmende, Programm ABGEBROCHEN!"},
    {kIdsTestFailed, u"Vakuumtest NICHT BESTANDEN!"},
    {kIdsTestSucceeded, u"Vakuumtest bestanden"},
};

}  // namespace kelo::parsers::zirbus
