// The PDF module's texts in English and German (pdf_export_strings.h holds
// the French ones it ships with): its own, then those of the record's
// stages (print_stage_translations.h). Ids a language words as the French
// build does are left out.
#pragma once

#include "export/stages/print_stage_translations.h"
#include "platform/com/module_resources.h"

namespace kelo::exports::pdf {

// clang-format off
inline constexpr kelo::com::StringEntry kPdfOwnEnglish[] = {
    {1004, u"Date of creation: "},
    {2001, u"I, the undersigned, am appointed and trained to release the sterilisation of medical devices. "
           u"I undertake to release a load only after checking that its cycle ran within the validated "
           u"parameters."},
    {2002, u"My electronic signature is protected by a password that only I know. I give it to no one, I "
           u"change it as soon as another person could know it, and every release made with this password is "
           u"attributed to me."},
    {2500, u"Service note"},
    {2600, u"Legend"},
    {10501, u"Show the chart on a page of its own"},
    {10502, u"Print the measured values"},
    {10505, u"Keep the chart's settings"},
    {10506, u"Print in colour"},
    {10507, u"Number of measured values"},
    {10508, u"All"},
};

// This list covers the same ids as kPdfOwnEnglish, in the same order, so a text added to or
// dropped from one is easily checked against the other. Long texts are split into adjacent
// literals that the language joins without a separator: the blank that ends one piece ("benannt ")
// is what keeps it apart from the next ("und"). The blank after the colon in 1004 belongs to the
// text as well, as it does in the French and English wording.
inline constexpr kelo::com::StringEntry kPdfOwnGerman[] = {
    {1004, u"Erstellungsdatum: "},
    {2001, u"Ich, der/die Unterzeichnende, bin zur Freigabe der Sterilisation von Medizinprodukten benannt "
           u"und eingewiesen. Ich verpflichte mich, eine Charge erst freizugeben, nachdem ich geprüft habe, "
           u"dass ihr Zyklus den validierten Parametern entsprechend verlaufen ist."},
    {2002, u"Meine elektronische Signatur ist durch ein Kennwort geschützt, das nur ich kenne. Ich gebe es "
           u"niemandem weiter, ändere es, sobald ein Dritter es kennen könnte, und jede mit diesem Kennwort "
           u"vorgenommene Freigabe wird mir zugerechnet."},
    {2500, u"Wartungshinweis"},
    {2600, u"Legende"},
    {10501, u"Diagramm auf eigener Seite zeigen"},
    {10502, u"Messwerte ausgeben"},
    {10505, u"Einstellungen des Diagramms beibehalten"},
    {10506, u"Farbig drucken"},
    {10507, u"Anzahl der Messwerte"},
    {10508, u"Alle"},
};
// clang-format on

inline constexpr auto kPdfExportEnglish = kelo::layout::WithStageTexts(kPdfOwnEnglish, kelo::layout::kStageEnglish);
// The merge happens at compile time, and module.cpp registers the result's entries, not
// kPdfOwnGerman itself. A further language therefore needs its own list, a merge like this one and
// a registration there.
inline constexpr auto kPdfExportGerman = kelo::layout::WithStageTexts(kPdfOwnGerman, kelo::layout::kStageGerman);

}  // namespace kelo::exports::pdf
