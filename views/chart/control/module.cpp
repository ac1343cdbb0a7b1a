// The chart view module: the chart view control, registered under the
// view components' category.
#include "platform/contracts/component_categories.h"
#include "platform/contracts/view_ids.h"
#include "platform/com/module.h"
#include "views/chart/control/chart_view.h"

namespace kelo::chart {

namespace {

// Makes the control creatable by class id: the class table points at this category array, and both
// are constants at namespace scope, so the stored pointers stay valid as long as the module is
// loaded.
constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent};

// Threading model "Both" lets COM create the control directly in the caller's apartment.
constexpr kelo::com::ClassInfo kClasses[] = {
    {.clsid = kelo::views::CLSID_ComGuiChartView,
     .prog_id = kelo::views::kChartView.prog_id,
     .version_independent_prog_id = kelo::views::kChartView.version_independent_prog_id,
     .description = kelo::views::kChartView.description,
     .threading_model = "Both",
     .categories = kCategories,
     .category_count = std::size(kCategories),
     .type_library = &kelo::views::LIBID_ViewChart,
     .create = kelo::com::CreateComponent<kelo::chart::CComGuiChartView>},
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::chart
