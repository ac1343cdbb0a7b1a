// The message view module: the message view control, registered under the
// view components' category.
#include "platform/com/module.h"

#include "platform/contracts/component_categories.h"
#include "platform/contracts/view_ids.h"
#include "views/message/message_view.h"

namespace kelo::views::message {

namespace {

// Namespace-scope storage, because the class entry below keeps a pointer to this array.
constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent};

// "Both" lets COM create the control in a single-threaded or multithreaded apartment without a
// proxy, so its methods must bear calls from several threads. The category count comes from the
// array, so a new category needs no second edit.
constexpr kelo::com::ClassInfo kClasses[] = {
    {.clsid = kelo::views::CLSID_ComGuiMessageView,
     .prog_id = kelo::views::kMessageView.prog_id,
     .version_independent_prog_id = kelo::views::kMessageView.version_independent_prog_id,
     .description = kelo::views::kMessageView.description,
     .threading_model = "Both",
     .categories = kCategories,
     .category_count = std::size(kCategories),
     .type_library = &kelo::views::LIBID_ViewMessage,
     .create = kelo::com::CreateComponent<kelo::views::message::CComGuiMessageView>},
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::views::message
