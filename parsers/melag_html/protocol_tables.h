// The four tables of a Melag protocol page, each finished row handed to the
// handler of its table: 1 the header (identity and outcome), 2 the data (one
// row per phase), 3 the footer, 4 the statistic. Every handler copies the
// row into the table's text table; the header's field codes become cycle
// values, and each phase row two samples at the phase's start and end with
// the phase's name as the stage.
//
// The page's layout follows from the width of the header's first row: five
// cells layout 1, three cells layout 2.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "parsers/framework/token_helper.h"
#include "parsers/melag_html/html_walk.h"
#include "parsers/spread_sheet/spread_sheet_parser_ext.h"

namespace kelo::parsers::melag_html {

enum class Layout { kUnknown, kWide, kNarrow };

// Values the walk keeps for one page, keyed by the header's field codes.
enum DocumentValue : int { kStatus = 10, kResultText = 70, kErrorText = 72 };

// The state of one page that the handlers read and fill.
struct PageState {
  std::optional<Layout> layout;  // set at the header's first row
  std::map<int, std::string> values;
  // The cell of each sensor kind from the data table's captions, once read.
  bool positions_read = false;
  int pressure_cell = -1;
  int temperature_cell = -1;
  int volume_cell = -1;
};

struct RowInput {
  const CColumnCache& cells;
  kelo::parsers::CSpreadSheetParserExt& sheet;
  PageState& page;
  CTokenHelper& tokens;
  long model_variant;  // the device information's property 15
};

void HandleHeaderRow(const RowInput& row);
void HandleDataRow(const RowInput& row);
void HandleFooterRow(const RowInput& row);
void HandleStatisticRow(const RowInput& row);

// A phase's time, minutes and seconds ("02:30"), in seconds; nothing
// unless both parts begin with digits.
std::optional<long> ReadPhaseTime(const std::string& text);
// The cycle counter of a "12/345/6" value: what stands between the first
// and the second "/"; nothing without a "/".
std::optional<std::string> CycleCounterOf(const std::string& text);

}  // namespace kelo::parsers::melag_html
