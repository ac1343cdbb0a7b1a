/*
 * Builds the event table row by row and collects the stage changes along the way. Opening an event
 * or a parameter sets the current row, and the texts that follow fill cells of that row. Code,
 * description and time are also kept aside until the event closes, when they decide whether it
 * names a stage. The table is released when the event list closes, while the stage map stays
 * readable.
 */
#include "parsers/steelco_datalive/steelco_data_events.h"

#include "parsers/spread_sheet/spread_sheet.h"
#include "parsers/steelco_datalive/datalive_tag_map.h"
#include "parsers/steelco_datalive/parser_strings.h"

namespace kelo::parsers::steelco_datalive {
namespace {

constexpr int kStageChangeCode = 91;
constexpr const char* kStageArrow = "-->";

enum Column : int { kTime = 0, kCode = 1, kDescription = 2, kValue = 3, kUnit = 4 };

}  // namespace

void CSteelcoDataEvents::OnTagOpen(int id, const Attributes& attributes) {
  switch (id) {
    case kTagEvents:
      sheet_.New();
      sheet_.SetColumnFlags(kCode, CSpreadSheet::kRightAligned);
      row_ = 0;
      break;
    // After an event that ended in row 2 the next starts in row 4; the first stays in row 0.
    case kTagEvent:
      // One empty row between events.
      if (sheet_.RowCount() != 0) row_ += 2;
      break;
    case kTagParameter:
      ++row_;
      sheet_.AddCell(row_, kDescription, GetAttribute(attributes, "Description"));
      break;
    default:
      break;
  }
}

void CSteelcoDataEvents::OnText(int id, const std::string& text) {
  switch (id) {
    case kTagEventCode:
      code_ = text;
      sheet_.AddCell(row_, kCode, text);
      break;
    case kTagEventDescription:
      description_ = text;
      sheet_.AddCell(row_, kDescription, text);
      break;
    case kTagEventTimestamp:
      timestamp_ = text;
      sheet_.AddCell(row_, kTime, text);
      break;
    case kTagParameterValue:
      sheet_.AddCell(row_, kValue, text);
      break;
    case kTagParameterUnit:
      sheet_.AddCell(row_, kUnit, text);
      break;
    default:
      break;
  }
}

void CSteelcoDataEvents::OnTagClose(int id) {
  if (id == kTagEvent) {
    // Set for an event that names no stage too, so Stages can answer an empty map.
    has_stages_ = true;
    AddEvent();
    code_.clear();
    description_.clear();
    timestamp_.clear();
  } else if (id == kTagEvents) {
    sheet_.Emit(Tokens(), true, kIdsEvents);
    sheet_.Release();
  }
}

void CSteelcoDataEvents::AddEvent() {
  if (timestamp_.empty()) return;
  const std::size_t arrow = description_.find(kStageArrow);
  const bool byCode = !code_.empty() && LeadingInteger(code_) == kStageChangeCode;
  if (!byCode && arrow == std::string::npos) return;
  // The arrow wins over the code: "Wash --> Rinse" gives "Rinse" even for code 91. The 3 is the
  // arrow's length.
  const std::string stage =
      arrow != std::string::npos ? Trimmed(description_.substr(arrow + 3)) : Trimmed(description_);
  // The key is the time text untrimmed, and a later event with the same text replaces the stage.
  if (!stage.empty()) stages_[timestamp_] = stage;
}

}  // namespace kelo::parsers::steelco_datalive
