// The text export module: the export object and its options page,
// registered under the export modules' and the option pages' categories.
#include <iterator>

#include "contracts/component_categories.h"
#include "export/text/com_export_text.h"
#include "export/text/com_gui_export_text.h"
#include "export/text/text_export_ids.h"
#include "platform/com/module.h"

namespace {

using kelo::text_export::kExportText;
using kelo::text_export::kGuiExportText;

constexpr CATID kExportCategories[] = {kelo::storage::CATID_KeloComponent, kelo::exports::CATID_KeloExportModule};
constexpr CATID kPageCategories[] = {kelo::storage::CATID_KeloComponent, kelo::exports::CATID_KeloExportOptionPage};

template <std::size_t N>
constexpr kelo::com::ClassInfo ClassOf(const kelo::ClassIdentity& identity, const CATID (&categories)[N],
                                       kelo::com::CreateFunction create) {
  return {.clsid = *identity.clsid,
          .prog_id = identity.prog_id,
          .version_independent_prog_id = identity.version_independent_prog_id,
          .description = identity.description,
          .threading_model = "Both",
          .categories = categories,
          .category_count = N,
          .type_library = identity.type_library,
          .create = create};
}

constexpr kelo::com::ClassInfo kClasses[] = {
    ClassOf(kExportText, kExportCategories, kelo::com::CreateComponent<kelo::text_export::CComExportText>),
    ClassOf(kGuiExportText, kPageCategories, kelo::com::CreateComponent<kelo::text_export::CComGuiExportText>),
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
