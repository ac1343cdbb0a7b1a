/*
 * Reads XML histories and turns each into the values of one record. The element callbacks keep a
 * stack of open elements and, while a history is open, fill one table for what precedes the events
 * and one for the events. Nothing is emitted until the root closes; QueueRecord then sends result,
 * date and table text in one go, so a history that breaks off leaves no half record. A separate
 * head element, read before the history, supplies the date from a file name.
 */
#include "parsers/cantel_endostore/parse_data_cantel_endostore.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/corelib/date_time/date_time_helpers.h"
#include "parsers/cantel_endostore/parser_strings.h"
#include "parsers/framework/token_value.h"
#include "parsers/stream/line_units.h"
#include "parsers/stream/stream_values.h"
#include "platform/atl/coledatetime.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::cantel {

using kelo::corelib::CDateTimeHelpers;
using kelo::corelib::MakeManagedAs;

namespace {

using kelo::text::ToLowerAnsi;

constexpr const char* kRoot = "HIS";
constexpr const char* kEventsPart = "Events";
constexpr const char* kNoTablePart = "MDSProtocol";
constexpr const char* kHead = "KeloFile";
constexpr const char* kSeparator = " ";
constexpr std::size_t kDateDigits = 8;  // YYYYMMDD

// Compared in lower case, without a final ":".
constexpr std::array<std::string_view, 5> kOutcomeLabels = {"result", "status", "outcome", "ergebnis", "r\xe9sultat"};
constexpr std::array<std::string_view, 7> kPassWords = {"pass", "passed", "ok", "success", "successful", "bestanden", "i.o."};
constexpr std::array<std::string_view, 8> kFailWords = {"fail",   "failed", "error", "not ok",
                                                        "nok",    "nicht bestanden", "n.i.o.", "failure"};

std::string Attribute(const CParseDataXml::Attributes& attributes, const char* name) {
  auto found = attributes.find(name);
  return found == attributes.end() ? std::string() : found->second;
}

std::string RightTrimmed(const std::string& text) {
  const std::size_t end = text.find_last_not_of(" \t\r\n");
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// Trims twice because a blank may stand before the colon: " Result :" becomes "result :", then
// "result ", then "result".
std::string Folded(const std::string& text) {
  std::string folded = ToLowerAnsi(std::string(stream::Trimmed(text)));
  if (!folded.empty() && folded.back() == ':') folded.pop_back();
  return std::string(stream::Trimmed(folded));
}

template <std::size_t N>
bool IsOneOf(const std::string& folded, const std::array<std::string_view, N>& words) {
  return std::find(words.begin(), words.end(), folded) != words.end();
}

void QueueText(CTokenHelper& tokens, const std::string& text) {
  tokens.EmitValue(CTokenValueText(text.c_str(), 0, CP_THREAD_ACP));
}

}  // namespace

std::optional<DATE> DateOfFileName(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  // A name must hold a whole date: the compact reading would fill a short
  // one with today's.
  std::string digits;
  for (char c : name) {
    if (c != '_' && c != '-' && c != ':' && c != 'T' && c != ' ') digits.push_back(c);
  }
  // The first eight characters left after dropping separators must be digits. "Cycle_12345678"
  // gives "Cycle123" and so no date.
  if (digits.size() < kDateDigits ||
      !std::all_of(digits.begin(), digits.begin() + kDateDigits, [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::replace(name.begin(), name.end(), '_', '-');
  const COleDateTime date = CDateTimeHelpers::ParseCompactDateTime(name.c_str());
  if (date.GetStatus() != COleDateTime::valid) return std::nullopt;
  return date.m_dt;
}

// Three answers: passed, failed, or nothing for any other wording. The whole value has to match,
// so "passed with remarks" decides nothing.
std::optional<bool> OutcomeOf(const std::string& value) {
  const std::string folded = Folded(value);
  if (IsOneOf(folded, kPassWords)) return true;
  if (IsOneOf(folded, kFailWords)) return false;
  return std::nullopt;
}

CParseDataCantelEndoStore::CParseDataCantelEndoStore() : CParseDataXml(xml_input::kXmlSkipUtf8Bom) {}

void CParseDataCantelEndoStore::SetLog(CParserLog* log) {
  CParseDataXml::SetLog(log);
  log_ = log;
}

// Drops a history still open, with its tables. head_date_ is left as it is, so a head read before
// the reset still dates the next history.
bool CParseDataCantelEndoStore::OnXmlReset() {
  if (history_open_) {
    if (log_ != nullptr) log_->Report("Cantel EndoStore: a history broke off before its end; it gives no record");
    history_open_ = false;
    for (Part& part : parts_) part = Part{};
  }
  open_.clear();
  head_text_.clear();
  return true;
}

void CParseDataCantelEndoStore::StartHistory() {
  history_open_ = true;
  current_ = 0;
  attributes_.clear();
  outcome_.reset();
  outcome_text_.clear();
  for (Part& part : parts_) {
    part.headers.clear();
    part.table = MakeManagedAs<CSpreadSheetParserExt, CSpreadSheetParserExt>();
    part.table->SetSeparator(kSeparator);
  }
}

// Rows count from 0, so the row count is the index of the first free row.
long CParseDataCantelEndoStore::NewRow(CSpreadSheetParserExt& table) { return static_cast<long>(table.GetRowCount()); }

bool CParseDataCantelEndoStore::OnElementStart(const std::string& name, const Attributes& attributes) {
  // Must be taken before the push, after which the stack is never empty. It keeps a nested element
  // of the root's name from restarting the history.
  const bool at_root = open_.empty();
  open_.push_back(name);
  if (name == kHead) {
    head_text_.clear();
    return true;
  }
  if (name == kRoot && at_root) StartHistory();
  if (!history_open_) return true;
  // There is no way back to part 0: what follows the start of the events stays in the second table
  // until the history ends.
  if (name == kEventsPart) current_ = 1;
  Part& part = parts_[current_];
  if (name != kNoTablePart) {
    const std::string header = Attribute(attributes, "Header");
    if (!header.empty()) part.headers.push_back(header);
    const std::string caption = Attribute(attributes, "Caption");
    if (!caption.empty() && part.table) part.table->SetCellText(NewRow(*part.table), 0, caption);
  }
  // Attributes double as labels for later elements of the same name. After Result="Outcome:" on
  // one element, the text "ok" in an element Result gives a row with "Outcome:" and "ok". They
  // last for the whole history, and a later attribute of the same name replaces the earlier one.
  for (const auto& [key, value] : attributes) attributes_[key] = value;
  return true;
}

bool CParseDataCantelEndoStore::OnElementText(const std::string& text) {
  if (open_.empty()) return true;
  const std::string& element = open_.back();
  // Only a head is trusted: a root element of its own, outside any history.
  if (element == kHead) {
    // Appends, so that a name delivered in several pieces is whole when the element ends.
    if (open_.size() == 1 && !history_open_) head_text_ += text;
    return true;
  }
  const std::string value = RightTrimmed(text);
  if (value.empty() || !history_open_) return true;
  auto found = attributes_.find(element);
  const std::string label = found == attributes_.end() ? std::string() : found->second;
  Part& part = parts_[current_];
  if (!label.empty() && part.table) {
    // Fetched once for both cells, since filling the first may already raise the row count.
    const long row = NewRow(*part.table);
    part.table->SetCellText(row, 1, label);
    part.table->SetCellText(row, 2, value);
  }
  // Called even when no label was found: such a value gets no row, but the element's own name can
  // still mark it as the outcome.
  TakeOutcome(element, label, value);
  return true;
}

void CParseDataCantelEndoStore::TakeOutcome(const std::string& element, const std::string& label,
                                            const std::string& value) {
  if (!IsOneOf(Folded(element), kOutcomeLabels) && !IsOneOf(Folded(label), kOutcomeLabels)) return;
  const std::optional<bool> outcome = OutcomeOf(value);
  // An unknown wording leaves an earlier outcome standing, while a known one replaces it, so the
  // last clear statement in the history counts.
  if (!outcome) return;
  outcome_ = outcome;
  outcome_text_ = std::string(stream::Trimmed(value));
}

bool CParseDataCantelEndoStore::OnElementEnd(const std::string& name) {
  // Popped before the tests below, where an empty stack then means that the root element itself
  // has just closed.
  if (!open_.empty()) open_.pop_back();
  if (name == kHead && open_.empty() && !history_open_) {
    // Assigned even when the name holds no date, so the date of an earlier head cannot slip into
    // this one's record.
    head_date_ = DateOfFileName(head_text_);
    if (!head_date_ && log_ != nullptr) {
      log_->Report("Cantel EndoStore: the file name \"" + head_text_ + "\" names no date; the record keeps none");
    }
    head_text_.clear();
    return true;
  }
  if (name == kRoot && open_.empty() && history_open_) {
    history_open_ = false;
    QueueRecord();
  }
  return true;
}

// Sends Running(false), then the record between Running(true) and Running(false). A history
// without table rows stops after the first value and opens no record, yet still uses up the head's
// date.
void CParseDataCantelEndoStore::QueueRecord() {
  EmitValue(CTokenValueRunning(false));
  const bool has_rows = std::any_of(std::begin(parts_), std::end(parts_),
                                    [](const Part& part) { return part.table && part.table->GetRowCount() > 0; });
  if (has_rows) {
    EmitValue(CTokenValueRunning(true));
    if (outcome_) {
      const CComVariant passed = stream::ModuleText(kIdsResultPassed);
      // A pass is shown in the module's own wording, a failure in the document's, which keeps what
      // the device said. Without an outcome neither success nor failure is emitted.
      const std::string result = *outcome_ ? stream::TextOf(&passed) : outcome_text_;
      EmitValue(CTokenValueResult(result.c_str(), CP_THREAD_ACP));
      EmitValue(CTokenValueSucceeded(*outcome_));
    } else {
      const CComVariant none = stream::ModuleText(kIdsNoResult);
      EmitValue(CTokenValueResult(stream::TextOf(&none).c_str(), CP_THREAD_ACP));
    }
    if (head_date_) {
      // The head gives a single date, so start and end are the same.
      EmitValue(CTokenValueDate(*head_date_, tvkDateTimeStart));
      EmitValue(CTokenValueDate(*head_date_, tvkDateTimeEnd));
    }
    QueuePart(parts_[0]);
    QueueText(*this, "");
    QueuePart(parts_[1]);
    EmitValue(CTokenValueRunning(false));
  }
  // A head names one file: the next history needs its own.
  head_date_.reset();
  for (Part& part : parts_) part = Part{};
}

void CParseDataCantelEndoStore::QueuePart(Part& part) {
  if (!part.table) return;
  const long rows = static_cast<long>(part.table->GetRowCount());
  for (long row = 0; row < rows; ++row) {
    const std::string text = part.table->FormatRow(row);
    if (row == 0) {
      // Headers go out with the first row, so a part without rows shows none. Each is centred over
      // that row: with 40 characters of text and a header of 10 the indent is 15. The comparison
      // keeps the unsigned difference from wrapping when the header is the longer one.
      for (const std::string& header : part.headers) {
        const std::size_t indent = text.size() > header.size() ? (text.size() - header.size()) / 2 : 0;
        QueueText(*this, std::string(indent, ' ') + header);
        QueueText(*this, "");
      }
    }
    QueueText(*this, text);
  }
  part.table = nullptr;
}

}  // namespace kelo::parsers::cantel
