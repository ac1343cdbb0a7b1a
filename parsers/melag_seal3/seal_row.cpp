/*
 * Collects the cells of one table row and, once the row is complete, turns them into token values.
 * The cells arrive one by one, then the caption check runs, then the row is processed and its
 * cells are cleared for the next one. The totals and the previous seal's time outlive the row:
 * they decide whether a later row counts as a seal, raises the cycle count or lies earlier in the
 * day.
 */
#include "parsers/melag_seal3/seal_row.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "parsers/framework/token_value.h"
#include "parsers/framework/token_value_kind.h"
#include "parsers/melag_seal3/config_melag_seal3.h"

namespace kelo::parsers::melag_seal3 {

namespace {

constexpr LCID kGerman = 1031;

// The cells of the report's table, by capture group.
enum Cell : int {
  kStatus = 1,
  kTime = 2,
  kSpeed = 3,
  kTemperature = 4,
  kForce = 5,
  kLimits = 6,
  kUser = 7,
  kDailyCount = 8,
  kBatchCount = 9,
  kBatchId = 10,
  kUntilService = 11,
  kTotal = 12,
};

constexpr const char* kTrimmed = " \t\r\n-";

std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(kTrimmed);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kTrimmed) - first + 1);
}

std::string Upper(std::string text) {
  // The cast matters: toupper is undefined for negative values, which bytes above 0x7F have where
  // char is signed.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void CSealRow::SetCell(int group, const std::string& text) {
  const std::string trimmed = Trim(text);
  if (group <= 0 || trimmed.empty()) return;
  // emplace leaves an existing cell alone, so the cells must be cleared between rows or the old
  // row's texts would stay.
  cells_.emplace(group, trimmed);
}

bool CSealRow::TakeCaptionRow() {
  if (caption_row_taken_ || cells_.empty()) return false;
  caption_row_taken_ = true;
  ClearCells();
  return true;
}

std::string CSealRow::Cell(int index) const {
  const auto found = cells_.find(index);
  return found == cells_.end() ? std::string() : found->second;
}

bool CSealRow::ProcessRow(CTokenHelper* token) {
  if (cells_.empty()) return false;
  const long total = std::atol(Cell(kTotal).c_str());
  // atol gives 0 for an empty cell or a word, so these drop out together with a real 0. The test
  // stands before the first AddValue to leave the token untouched.
  if (total == 0 || totals_.count(total) != 0) return false;
  // Must run before the insert below, which would make the new total part of the maximum. With
  // totals 5, 7 and 6, the first two set the cycle count and 6 does not.
  if (totals_.empty() || total > *totals_.rbegin()) token->AddValue(CTokenValueCycleCounter(static_cast<int>(total)));
  totals_.insert(total);
  AddStatus(token);
  AddTime(token);
  // Factor 10 keeps one decimal of the speed: "2.5" is stored as 25.
  token->AddValue(CTokenValueSensorString(kSealSpeed, Cell(kSpeed).c_str(), 10, 0));
  token->AddValue(CTokenValueSensorString(kSealTemperature, Cell(kTemperature).c_str(), 1, 0));
  token->AddValue(CTokenValueSensorString(kSealForce, Cell(kForce).c_str(), 1, 0));
  AddSealLimits(token);
  token->AddValue(CTokenValueString(tvkSealUser, Cell(kUser).c_str()));
  token->AddValue(CTokenValueInteger(tvkBatchId, Cell(kBatchId).c_str()));
  token->AddValue(CTokenValueInteger(tvkSealDailyCount, Cell(kDailyCount).c_str()));
  token->AddValue(CTokenValueInteger(tvkBatchCount, Cell(kBatchCount).c_str()));
  token->AddValue(CTokenValueInteger(tvkSealTotal, Cell(kTotal).c_str()));
  token->AddValue(CTokenValueInteger(tvkSealsUntilService, Cell(kUntilService).c_str()));
  const bool next = Upper(marker_).find("NEXT") != std::string::npos;
  token->AddValue(CTokenValueString(tvkSealMarker, next ? "*" : ""));
  return true;
}

void CSealRow::AddStatus(CTokenHelper* token) const {
  const std::string status = Cell(kStatus);
  if (!status.empty()) token->AddValue(CTokenValueResult(status.c_str()));
  // An empty status counts as not succeeded too, but adds no result text.
  if (Upper(status) != "OK") token->AddValue(CTokenValueSucceeded(false));
}

void CSealRow::AddTime(CTokenHelper* token) {
  const std::string text = Cell(kTime);
  if (text.empty()) return;
  const CTokenValueTime time(text.c_str(), kGerman);
  if (time.GetValue().vt != VT_DATE) return;
  const DATE value = time.GetValue().date;
  // Compared before the previous time is overwritten. 08:00 after 17:30 gives true; an equal time
  // or the first seal gives false.
  time_went_backwards_ = has_previous_time_ && previous_time_ > value;
  previous_time_ = value;
  has_previous_time_ = true;
  token->AddValue(time);
}

// "speed temperature force", each "minimum-maximum": the cell keeps its
// inner dashes, only its ends are trimmed.
void CSealRow::AddSealLimits(CTokenHelper* token) const {
  std::istringstream parts(Cell(kLimits));
  std::string part;
  for (const SealLimitName* limit : kSealLimits) {
    if (!(parts >> part)) return;
    const std::size_t dash = part.find('-');
    // Without a dash the whole part is the minimum: "50" gives minimum 50 and no maximum,
    // "170-190" gives both.
    const std::string minimum = part.substr(0, dash);
    const std::string maximum = dash == std::string::npos ? std::string() : part.substr(dash + 1);
    if (!minimum.empty()) token->AddValue(CTokenValueSensorString(limit->minimum, minimum.c_str(), limit->factor, 0));
    if (!maximum.empty()) token->AddValue(CTokenValueSensorString(limit->maximum, maximum.c_str(), limit->factor, 0));
  }
}

void CSealRow::ClearCells() {
  cells_.clear();
  marker_.clear();
}

void CSealRow::Clear() {
  ClearCells();
  caption_row_taken_ = false;
  totals_.clear();
}

}  // namespace kelo::parsers::melag_seal3
