/*
 * Each CreateDataSource makes a new source and hands it to UseDataSource, which keeps and loads
 * it; the result therefore tells Attach whether there is data. Stage and statistics sources are
 * also given the sensor range fixed when the table was constructed.
 */
#include "export/stages/print_contents.h"

#include "export/stages/print_data_source_indicator.h"
#include "export/stages/print_data_source_legend.h"
#include "export/stages/print_data_source_stages.h"
#include "export/stages/print_data_source_statistics.h"

namespace kelo::layout {

using kelo::corelib::MakeManaged;

bool CPrintContentLegend::CreateDataSource() { return UseDataSource(MakeManaged<CPrintDataSourceLegend>()); }

bool CPrintContentIndicator::CreateDataSource() { return UseDataSource(MakeManaged<CPrintDataSourceIndicator>()); }

bool CPrintContentStages::CreateDataSource() {
  return UseDataSource(MakeManaged<CPrintDataSourceStages>(first_, last_));
}

bool CPrintContentStatistics::CreateDataSource() {
  return UseDataSource(MakeManaged<CPrintDataSourceStatistics>(first_, last_));
}

}  // namespace kelo::layout
