// The report view module: the report view control, registered under the
// view components' category.
#include "platform/com/module.h"

#include "platform/contracts/component_categories.h"
#include "platform/contracts/view_ids.h"
#include "views/report/report_view.h"

namespace kelo::views::report {

namespace {

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent};

// The entry points to arrays and constants with static storage, so it stays valid as long as the
// module is loaded. The category count is taken from the array and follows it when a category is
// added. "Both" lets the control be created directly in its caller's apartment, single-threaded or
// multithreaded.
constexpr kelo::com::ClassInfo kClasses[] = {
    {.clsid = kelo::views::CLSID_ComGuiReportView,
     .prog_id = kelo::views::kReportView.prog_id,
     .version_independent_prog_id = kelo::views::kReportView.version_independent_prog_id,
     .description = kelo::views::kReportView.description,
     .threading_model = "Both",
     .categories = kCategories,
     .category_count = std::size(kCategories),
     .type_library = &kelo::views::LIBID_ViewReport,
     .create = kelo::com::CreateComponent<kelo::views::report::CComGuiReportView>},
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::views::report
