// The printer module's texts in English and German (print_process_dc.cpp
// holds the French ones it ships with): its own, then those of the
// record's stages (print_stage_translations.h). Ids a language words as
// the French build does are left out.
#pragma once

#include "export/stages/print_stage_translations.h"
#include "platform/com/module_resources.h"

namespace kelo::printer {

// clang-format off
inline constexpr kelo::com::StringEntry kPrinterOwnEnglish[] = {
    {300, u"Colour printing"},
    {301, u"Chart"},
    {302, u"Report"},
    {303, u"Logs"},
    {304, u"User fields"},
    {305, u"Measured values"},
    {306, u"Information"},
    {1004, u"Date of creation:"},
    {2001, u"I am appointed to release the reprocessing of medical devices and have been trained for it."},
    {2002, u"My electronic signature needs a password that only I know and that I give to no one."},
    {2500, u"Legend"},
};

inline constexpr kelo::com::StringEntry kPrinterOwnGerman[] = {
    {300, u"Farbdruck"},
    {301, u"Diagramm"},
    {302, u"Bericht"},
    {303, u"Protokolle"},
    {304, u"Benutzerfelder"},
    {305, u"Messwerte"},
    {306, u"Informationen"},
    {1004, u"Erstellungsdatum:"},
    {2001, u"Ich bin zur Freigabe der Aufbereitung von Medizinprodukten benannt und darin eingewiesen."},
    {2002, u"Meine elektronische Signatur verlangt ein Kennwort, das nur ich kenne und niemandem weitergebe."},
    {2500, u"Legende"},
};
// clang-format on

inline constexpr auto kPrinterEnglish = kelo::layout::WithStageTexts(kPrinterOwnEnglish, kelo::layout::kStageEnglish);
inline constexpr auto kPrinterGerman = kelo::layout::WithStageTexts(kPrinterOwnGerman, kelo::layout::kStageGerman);

}  // namespace kelo::printer
