// The texts of the Pcs parser module: the stage names, the program names
// of each model type and the result texts (the captions are the stream
// parsers' shared ones).
#pragma once

#include "parsers/binary_data/packet_texts.h"
#include "platform/com/module_resources.h"
#include "parsers/tuttnauer_systec/link_texts.h"

namespace kelo::parsers::tuttnauer::pcs {

// The model entries are the first ids of runs of names: ProgramName adds the program number
// divided by 10, so program 30 of model type 1 is 7010 + 3 = 7013. The bases lie ten apart, which
// leaves each run room for ten names before it meets the next.
enum StringId : unsigned {
  kIdsProgramsModel0 = 7000,
  kIdsProgramsModel1 = 7010,
  kIdsProgramsModel2 = 7020,
  kIdsProgramsModel3 = 7030,
  kIdsProgramOther = 7090,  // "%u": the program number
  kIdsResultOk = 7100,
  kIdsErrorOther = 7122,    // "%u": the cycle state that ended the cycle
};

// The runs from 7000, 7010, 7020 and 7030 must stay without gaps and hold 6, 5, 7 and 8 names, the
// counts kPrograms in states_pcs.cpp relies on. Text 1104 is one list separated by line breaks,
// whose order matters: counted from zero, its entry 7 is the sterilisation, the stage StageOfState
// gives for state 40.
inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"Tuttnauer Pcs"},
    {1104, kStageNamesFrench},
    {7000, u"P1"},
    {7001, u"P2"},
    {7002, u"P3"},
    {7003, u"P4"},
    {7004, u"P5"},
    {7005, u"P6"},
    {7010, u"1-134\u00b0 rapide"},
    {7011, u"2-121\u00b0 rapide"},
    {7012, u"3-134\u00b0 avec s\u00e9chage"},
    {7013, u"4-121\u00b0 avec s\u00e9chage"},
    {7014, u"5-121\u00b0 lent"},
    {7020, u"P1"},
    {7021, u"P2"},
    {7022, u"P3"},
    {7023, u"P4"},
    {7024, u"P5"},
    {7025, u"P6"},
    {7026, u"P7"},
    {7030, u"1. Fast 134"},
    {7031, u"2. Fast 121"},
    {7032, u"3. WDry 134"},
    {7033, u"4. WDry 121"},
    {7034, u"5. WDry 134"},
    {7035, u"6. Slow"},
    {7036, u"7. Test BD"},
    {7037, u"8. Test vide"},
    {7090, u"Programme %u"},
    {7100, u"OK"},
    {7122, u"Erreur %u"},
    {20107, u"Code anom."},
    {20204, u"%D:%H:%M:%S"},
    {20205, u"%O:%M:%S"},
    {20206, u"%O"},
    {kelo::parsers::packets::kIdsPacketsRefused, kelo::parsers::packets::kPacketsRefused},
};

// Only part of the ids appear here; P1 to P7 and OK, for example, stand in kOwnStrings alone.
// Texts 7090 and 7122 must keep exactly one %u, since Formatted passes one unsigned to them.
inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, kStageNamesEnglish},
    {7010, u"1-134\u00b0 fast"},
    {7011, u"2-121\u00b0 fast"},
    {7012, u"3-134\u00b0 with drying"},
    {7013, u"4-121\u00b0 with drying"},
    {7014, u"5-121\u00b0 slow"},
    {7030, u"1. Fast 134"},
    {7031, u"2. Fast 121"},
    {7032, u"3. WDry 134"},
    {7033, u"4. WDry 121"},
    {7034, u"5. WDry 134"},
    {7035, u"6. Slow"},
    {7036, u"7. BD test"},
    {7037, u"8. Vacuum test"},
    {7090, u"Program %u"},
    {7122, u"Error %u"},
};
// The ids are the same as in kEnglish, so a text added to one table needs its counterpart in the
// other.
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, kStageNamesGerman},
    {7010, u"1-134\u00b0 schnell"},
    {7011, u"2-121\u00b0 schnell"},
    {7012, u"3-134\u00b0 mit Trocknung"},
    {7013, u"4-121\u00b0 mit Trocknung"},
    {7014, u"5-121\u00b0 langsam"},
    {7030, u"1. Fast 134"},
    {7031, u"2. Fast 121"},
    {7032, u"3. WDry 134"},
    {7033, u"4. WDry 121"},
    {7034, u"5. WDry 134"},
    {7035, u"6. Slow"},
    {7036, u"7. BD-Test"},
    {7037, u"8. Vakuumtest"},
    {7090, u"Programm %u"},
    {7122, u"Fehler %u"},
};

}  // namespace kelo::parsers::tuttnauer::pcs
