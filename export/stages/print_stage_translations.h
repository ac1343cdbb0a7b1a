// The texts the record's stages ask of the module that lays a record out
// (titles, captions, formats), in English and German, where both the PDF
// and the printer module word them alike; each module joins its own:
//
//   inline constexpr auto kEnglish = kelo::layout::WithStageTexts(kOwnEnglish, kelo::layout::kStageEnglish);
//   KELO_STRING_TRANSLATION(kelo::com::kLanguageEnglish, kEnglish.entries);
//
// English dates keep the day before the month.
#pragma once

#include <cstddef>
#include <iterator>

#include "platform/com/module_resources.h"

namespace kelo::layout {

// clang-format off
inline constexpr kelo::com::StringEntry kStageEnglish[] = {
    {1000, u"%d/%m/%Y %H:%M:%S"},
    {1002, u"%d/%m/%Y"},
    {1005, u"Time of creation: "},
    {1006, u"Parameters "},
    {1007, u"Chart"},
    {1010, u"Date/time"},
    {1011, u"Measured values"},
    {1012, u"Information"},
    {1013, u"Logs"},
    {1014, u"Report"},
    {2050, u"Certificate information for"},
    {2100, u"Stage"},
    {2200, u"Statistics"},
    {2300, u"Indicators"},
    {2400, u"Routine test"},
    {2401, u"Records"},
    {2410, u"Appointment and training"},
    {2411, u"for persons in charge of releasing the sterilisation"},
    {3001, u"Name"},
    {3003, u"Duration"},
    {5000, u"Date, signature"},
    {5001, u"Date, signature (operator)"},
};

inline constexpr kelo::com::StringEntry kStageGerman[] = {
    {1005, u"Erstellungszeit: "},
    {1006, u"Parameter "},
    {1007, u"Diagramm"},
    {1009, u"Seite %lu"},
    {1010, u"Datum/Uhrzeit"},
    {1011, u"Messwerte"},
    {1012, u"Informationen"},
    {1013, u"Protokolle"},
    {1014, u"Bericht"},
    {2050, u"Zertifikatsinformationen für"},
    {2100, u"Phase"},
    {2200, u"Statistik"},
    {2300, u"Kennwerte"},
    {2400, u"Routineprüfung"},
    {2401, u"Aufzeichnungen"},
    {2410, u"Benennung und Einweisung"},
    {2411, u"für Personen, die mit der Freigabe der Sterilisation beauftragt sind"},
    {3001, u"Name"},
    {3003, u"Dauer"},
    {5000, u"Datum, Unterschrift"},
    {5001, u"Datum, Unterschrift (Bediener)"},
};
// clang-format on

template <std::size_t N>
struct StageTexts {
  kelo::com::StringEntry entries[N];
};

// The module's own texts of a language, then the stages' ones.
template <std::size_t kOwn, std::size_t kShared>
constexpr StageTexts<kOwn + kShared> WithStageTexts(const kelo::com::StringEntry (&own)[kOwn],
                                                    const kelo::com::StringEntry (&shared)[kShared]) {
  StageTexts<kOwn + kShared> table{};
  std::size_t i = 0;
  for (const kelo::com::StringEntry& entry : own) table.entries[i++] = entry;
  for (const kelo::com::StringEntry& entry : shared) table.entries[i++] = entry;
  return table;
}

}  // namespace kelo::layout
