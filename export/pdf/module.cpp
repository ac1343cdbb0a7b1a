// The PDF export module: the export object, its options page and the texts
// of the printout.
#include <iterator>

#include "platform/contracts/class_registration.h"
#include "platform/contracts/component_categories.h"
#include "export/pdf/com_export_pdf.h"
#include "export/pdf/com_gui_export_pdf.h"
#include "export/pdf/pdf_export_strings.h"
#include "export/pdf/pdf_export_translations.h"
#include "platform/com/module.h"

namespace kelo::exports::pdf {

namespace {

// The two lists share the general component category and differ in the second, which states the
// role: export module or options page. Swapped in the registrations below, they would announce a
// class under the other's role.
constexpr CATID kExportCategories[] = {kelo::storage::CATID_KeloComponent, kelo::exports::CATID_KeloExportModule};
constexpr CATID kPageCategories[] = {kelo::storage::CATID_KeloComponent, kelo::exports::CATID_KeloExportOptionPage};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kExportPdf, kExportCategories, kelo::com::CreateComponent<CComExportPdf>),
    kelo::Registration(kGuiExportPdf, kPageCategories, kelo::com::CreateComponent<CComGuiExportPdf>),
};

KELO_STRING_TABLE(kPdfExportStrings);
// Translations are matched to the French table by id, so a text keeps one id in the three tables;
// the registered entries also include the stage texts merged in pdf_export_translations.h.
KELO_STRING_TRANSLATION(kelo::com::kLanguageEnglish, kPdfExportEnglish.entries);
KELO_STRING_TRANSLATION(kelo::com::kLanguageGerman, kPdfExportGerman.entries);

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::exports::pdf
