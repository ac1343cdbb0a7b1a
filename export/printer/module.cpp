// The printer export module: the export object and its options page,
// registered under the export modules' and the option pages' categories,
// and the translations of its texts.
#include "platform/contracts/class_registration.h"
#include "platform/contracts/component_categories.h"
#include "export/printer/com_export_printer.h"
#include "export/printer/com_gui_export_printer.h"
#include "export/printer/printer_export_ids.h"
#include "export/printer/printer_translations.h"
#include "platform/com/module.h"

namespace kelo::printer {

namespace {

using kelo::com::CreateComponent;

constexpr CATID kExportCategories[] = {kelo::storage::CATID_KeloComponent, kelo::exports::CATID_KeloExportModule};
constexpr CATID kPageCategories[] = {kelo::storage::CATID_KeloComponent, kelo::exports::CATID_KeloExportOptionPage};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::printer::kExportPrinter, kExportCategories,
                       CreateComponent<kelo::printer::CComExportPrinter>),
    kelo::Registration(kelo::printer::kGuiExportPrinter, kPageCategories,
                       CreateComponent<kelo::printer::CComGuiExportPrinter>),
};

// The module's built-in texts come with its print process; their
// translations with the module.
KELO_STRING_TRANSLATION(kelo::com::kLanguageEnglish, kelo::printer::kPrinterEnglish.entries);
KELO_STRING_TRANSLATION(kelo::com::kLanguageGerman, kelo::printer::kPrinterGerman.entries);

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::printer
