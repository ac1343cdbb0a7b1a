// The record list module: the record list control and its column, sorting
// and filter option pages, registered under the view components' category.
#include "platform/contracts/component_categories.h"
#include "platform/contracts/view_ids.h"
#include "platform/com/module.h"
#include "views/file_list/control/file_list_view.h"
#include "views/file_list/control/filter_page.h"
#include "views/file_list/control/option_page.h"

namespace kelo::views::file_list {

namespace {

// ClassInfo is given this array and its length, so the array stands at namespace scope, where it
// lasts as long as the class table.
constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent};

// Object appears only in the create function, while the names and the CLSID come from the
// identity. Nothing checks that the two belong together.
template <class Object>
constexpr kelo::com::ClassInfo Class(const kelo::ClassIdentity& identity) {
  return {.clsid = *identity.clsid,
          .prog_id = identity.prog_id,
          .version_independent_prog_id = identity.version_independent_prog_id,
          .description = identity.description,
          .threading_model = "Both",
          .categories = kCategories,
          .category_count = std::size(kCategories),
          .type_library = &kelo::views::LIBID_ViewFileList,
          .create = kelo::com::CreateComponent<Object>};
}

namespace fl = kelo::views::file_list;

// The table is built at compile time, so an identity with a null clsid would not compile. A
// further class of this module needs its own row here, pairing the class with its identity.
constexpr kelo::com::ClassInfo kClasses[] = {
    Class<fl::CComGuiFileListView>(kelo::views::kFileListView),
    Class<fl::CComGuiFileListColumns>(kelo::views::kFileListColumns),
    Class<fl::CComGuiFileListSorting>(kelo::views::kFileListSorting),
    Class<fl::CComGuiFileListFilter>(kelo::views::kFileListFilter),
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::views::file_list
