// The record list module: the record list control, registered under the
// view components' category.
#include "contracts/component_categories.h"
#include "contracts/view_ids.h"
#include "platform/com/module.h"
#include "views/file_list/control/file_list_view.h"

namespace {

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent};

constexpr kelo::com::ClassInfo kClasses[] = {
    {.clsid = kelo::views::CLSID_ComGuiFileListView,
     .prog_id = kelo::views::kFileListView.prog_id,
     .version_independent_prog_id = kelo::views::kFileListView.version_independent_prog_id,
     .description = kelo::views::kFileListView.description,
     .threading_model = "Both",
     .categories = kCategories,
     .category_count = std::size(kCategories),
     .type_library = &kelo::views::LIBID_ViewFileList,
     .create = kelo::com::CreateComponent<kelo::views::file_list::CComGuiFileListView>},
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
