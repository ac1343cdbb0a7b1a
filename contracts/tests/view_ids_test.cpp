// The view controls as the frame and the exports find them (the chart view).
#include <gtest/gtest.h>

#include "contracts/tests/registered_class.h"
#include "contracts/view_ids.h"
#include "platform/com/connection_point.h"

namespace kelo::ids_test {
namespace {

constexpr const char* kChartViewEvents = "{6D03EFB3-2191-432D-B586-28682F8B9398}";

TEST(ViewIds, ChartViewClass) {
  ExpectRegistered({&views::kChartView, "{706EC8E0-33D4-4E1A-811B-35726600AC18}", "Quorvane.Kelo.Gui.View.Chart",
                    "Quorvane Kelo Gui Chart View Class", "{C43F135D-77BB-48A0-BAF4-B3A8329DB3FA}", {kComponent},
                    {Guid("{712A0CBF-D7D7-4F59-8CD2-F34F704A68D1}"), IID_IDispatch, IID_IConnectionPointContainer},
                    {kChartViewEvents}});
}

}  // namespace
}  // namespace kelo::ids_test
