// The text export module: the export object and its options page,
// registered under the export modules' and the option pages' categories.
#include "platform/contracts/class_registration.h"
#include "platform/contracts/component_categories.h"
#include "platform/contracts/export_ids.h"
#include "export/text/com_export_text.h"
#include "export/text/com_gui_export_text.h"
#include "platform/com/module.h"

namespace kelo::text_export {

namespace {

using kelo::com::CreateComponent;

constexpr CATID kExportCategories[] = {kelo::storage::CATID_KeloComponent, kelo::exports::CATID_KeloExportModule};
constexpr CATID kPageCategories[] = {kelo::storage::CATID_KeloComponent, kelo::exports::CATID_KeloExportOptionPage};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::text_export::kExportText, kExportCategories,
                       CreateComponent<kelo::text_export::CComExportText>),
    kelo::Registration(kelo::text_export::kGuiExportText, kPageCategories,
                       CreateComponent<kelo::text_export::CComGuiExportText>),
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::text_export
