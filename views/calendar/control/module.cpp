// The calendar view module: the calendar view control, registered under
// the view components' category.
#include "platform/contracts/component_categories.h"
#include "platform/contracts/view_ids.h"
#include "platform/com/module.h"
#include "views/calendar/control/calendar_view.h"

namespace kelo::calendar {

namespace {

// The class entry below keeps a pointer to this array and a count, so the array has to stay at
// namespace scope.
constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent};

// `create` is the factory instantiated for this one control. A further class needs its own entry
// here to be registered by the module.
constexpr kelo::com::ClassInfo kClasses[] = {
    {.clsid = kelo::views::CLSID_ComGuiCalendarView,
     .prog_id = kelo::views::kCalendarView.prog_id,
     .version_independent_prog_id = kelo::views::kCalendarView.version_independent_prog_id,
     .description = kelo::views::kCalendarView.description,
     .threading_model = "Both",
     .categories = kCategories,
     .category_count = std::size(kCategories),
     .type_library = &kelo::views::LIBID_ViewCalendar,
     .create = kelo::com::CreateComponent<kelo::calendar::CComGuiCalendarView>},
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::calendar
