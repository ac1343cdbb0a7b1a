/*
 * Follows the XML replies of an 85xx30 device and turns them into a cycle record. Tag and text
 * callbacks keep the current path and store texts in values_ by block; the close of certain
 * elements then triggers the work. The event table decides whether a cycle is recorded, the event
 * items and the cycle block write its lines, and the curve pages add sensor rows until the last
 * one closes the record. cycle_ and table_ carry the progress between callbacks and replies, and
 * the last recorded id keeps a finished cycle from being written twice.
 */
#include "parsers/zared_xkm/family_85xx30/token_assembly_zared_85xx30.h"

#include <cctype>

#include "platform/corelib/date_time/date_time_helpers.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/store_lines.h"
#include "parsers/framework/token_value.h"
#include "parsers/framework/token_value_kind.h"
#include "parsers/framework/whole_sample.h"
#include "parsers/xml_input/xml_input.h"
#include "parsers/zared_report/device_services.h"
#include "parsers/zared_xkm/xkm_sensors.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::zared_xkm::family_85xx30 {

using kelo::corelib::CDateTimeHelpers;
using kelo::corelib::MakeManaged;

namespace {

constexpr char kReply[] = "KeloData";
constexpr long kDefaultInterval = 4;
constexpr double kSecondsPerDay = 86400.0;
// Readings at or above it, and below 0, are the device's "no reading".
constexpr double kNoReading = 9999.0;
// The record-table columns that feed sensors, in column order.
constexpr std::size_t kSensorColumns = 7;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Line breaks removed (the digits around one join), blanks trimmed.
std::string Cleaned(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != '\n' && c != '\r') out += c;
  }
  // Trimming follows the removal of line breaks, so a blank that stood before a final break goes
  // too: \"12 \" with a break after it becomes \"12\". Blanks inside the text stay.
  std::size_t first = 0;
  while (first < out.size() && IsBlank(out[first])) ++first;
  std::size_t last = out.size();
  while (last > first && IsBlank(out[last - 1])) --last;
  return out.substr(first, last - first);
}

bool EqualsNoCase(const std::string& text, const char* word) {
  std::size_t i = 0;
  for (; i < text.size() && word[i] != '\0'; ++i) {
    // The cast is needed because tolower is undefined for a negative char, which bytes above 127
    // can be.
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(word[i]))) {
      return false;
    }
  }
  // Both must end together; a text that is merely the beginning of the word, or longer than it, is
  // not equal.
  return i == text.size() && word[i] == '\0';
}

// A compact device date-time ("20240312091500"), invalid for none.
COleDateTime DeviceTime(const std::string& text) {
  COleDateTime time;
  // A default COleDateTime counts as valid, so the status has to be set for an empty text to read
  // as no time.
  time.SetStatus(COleDateTime::invalid);
  if (text.empty()) return time;
  return CDateTimeHelpers::ParseCompactDateTime(text.c_str());
}

bool IsValid(const COleDateTime& time) { return time.GetStatus() == COleDateTime::valid; }

// A figure of a record table: an unsigned number, or -1 when absent.
bool ReadFigure(const CValues85xx30& values, const char* member, long& figure) {
  // A figure already read is kept for the rest of the page. A negative one is taken as 0, because
  // a value below 0 means not read yet.
  if (figure >= 0) return true;
  const std::string text = values.Text(Block::kGraphic, kGraphicRoot, member);
  if (text.empty()) return false;
  const long number = NumberOf(text);
  figure = number < 0 ? 0 : number;
  return true;
}

CStoreProtocolParameters* Parameters(CComParser* parser) { return zared_report::GetProtocolParameterSection(parser); }

}  // namespace

// Each reply body brings its own declaration, and maybe a byte-order mark,
// inside the element the protocol wraps it in.
CTokenAssemblyZared85xx30::CTokenAssemblyZared85xx30(CComParser* parser)
    : CTokenAssemblyXml(parser, xml_input::kXmlDeclarationsInElements | xml_input::kXmlInstructionsInElements |
                                    xml_input::kXmlSkipUtf8Bom | xml_input::kXmlSkipBlankText) {
  GetInput().SetTextCap(kMaxTextBytes);
}

void CTokenAssemblyZared85xx30::PushName(const std::string& name) {
  // Keeps the length before the separator and name are added, which is what PopName cuts back to.
  // With KeloDataCycleContent open, 20 is kept, id makes the path KeloDataCycleContent|id, and
  // closing it returns to 20 characters.
  lengths_.push_back(path_text_.size());
  if (!path_text_.empty()) path_text_ += '|';
  // No path the records read comes near the bound.
  path_text_ += path_text_.size() + name.size() <= kMaxPathBytes ? name : std::string("?");
  if (lengths_.size() == 1) root_ = name;
}

void CTokenAssemblyZared85xx30::PopName() {
  if (lengths_.empty()) return;
  path_text_.resize(lengths_.back());
  lengths_.pop_back();
}

void CTokenAssemblyZared85xx30::ClearPath() {
  path_text_.clear();
  lengths_.clear();
  root_.clear();
}

// Path and text state start afresh, while values_, cycle_ and table_ are left alone, so a record
// that is open stays open over a reset.
bool CTokenAssemblyZared85xx30::OnReset() {
  ClearPath();
  in_reply_ = false;
  text_.clear();
  text_path_.clear();
  return true;
}

bool CTokenAssemblyZared85xx30::OnTagOpen(const std::string& name, const Attributes& attributes) {
  if (name.find(kReply) != std::string::npos) {
    // The path restarts at the reply's own element, which drops the wrapping elements from it; the
    // paths compared below can then begin with the reply name.
    ClearPath();
    in_reply_ = true;
  }
  if (!in_reply_) return true;
  PushName(name);
  text_.clear();
  text_path_ = path_text_;
  if (lengths_.size() == 1) {
    // A new reply replaces the values of its own block and leaves the other blocks, which the
    // record still draws on. The warning about a full block is armed again.
    values_.Drop(BlockOfRoot(name));
    full_reported_ = false;
  }
  if (text_path_ == kEventTablePath) {
    OnEventTableStart();
  } else if (text_path_ == kEventItemPath) {
    // Items are held one at a time, so the values of the one before must go first; otherwise a
    // value absent from this item would be taken from the last. An absent attribute is stored as
    // an empty text.
    values_.Drop(Block::kEventItem);
    for (const char* attribute : {"event_type", "event_index"}) {
      const auto found = attributes.find(attribute);
      values_.Store(Block::kEventItem, text_path_ + "|" + attribute, found != attributes.end() ? Cleaned(found->second) : "");
    }
  } else if (text_path_ == kRecordTablePath) {
    OnRecordTableStart();
  }
  return true;
}

bool CTokenAssemblyZared85xx30::OnText(const std::string& text) {
  if (!in_reply_ || lengths_.empty()) return true;
  // The texts of one element join, whatever came between them.
  if (text_path_ != path_text_) {
    text_path_ = path_text_;
    text_.clear();
  }
  // The cap counts the text gathered so far, so many short pieces cannot pass it either; what
  // exceeds it is cut off.
  if (text_.size() < kMaxTextBytes) text_.append(text, 0, kMaxTextBytes - text_.size());
  // Stores the text gathered so far after each piece, so the value is in place by the time the
  // closing tag acts on it.
  StoreText();
  return true;
}

void CTokenAssemblyZared85xx30::StoreText() {
  // A path that begins with the item path goes to the item block, which can then be dropped for
  // the next item without losing the cycle's own values. std::size counts the terminating zero,
  // hence the minus one.
  const bool item = text_path_.compare(0, std::size(kEventItemPath) - 1, kEventItemPath) == 0;
  const Block block = item ? Block::kEventItem : BlockOfRoot(root_);
  if (block == Block::kNone) return;
  if (!values_.Store(block, text_path_, Cleaned(text_)) && !full_reported_) {
    full_reported_ = true;
    Report("Zared 85xx30: a reply block holds more values than kept; the rest is dropped");
  }
}

bool CTokenAssemblyZared85xx30::OnTagClose(const std::string& /*name*/) {
  if (!in_reply_ || lengths_.empty()) return true;
  // The comparisons need the path with the closing element still on it, so PopName must come after
  // them.
  const std::string& path = path_text_;
  if (path == "KeloDataCycleContent") {
    OnCycleBlockEnd();
  } else if (path == "KeloDataGraphicContent") {
    OnGraphicEnd();
  } else if (path == "KeloDataStateContent") {
    if (values_.Get(Block::kState) != nullptr) zared_report::SetInformationMessage(GetParser(), StateMessage(values_).c_str());
  } else if (path == kEventItemPath) {
    OnEventItemEnd();
  } else if (path == kLabelPath || path == kRowValuePath) {
    RunRecordTable();
  }
  PopName();
  text_.clear();
  text_path_.clear();
  return true;
}

// The event-item table of a cycle begins: a finished cycle not recorded
// before starts its record.
void CTokenAssemblyZared85xx30::OnEventTableStart() {
  const std::string id = values_.Text(Block::kCycle, kCycleRoot, "id");
  const bool finished = EqualsNoCase(values_.Text(Block::kCycle, kCycleRoot, "state"), "finished");
  // A cycle read again is recorded once: while its record is open, and
  // once its id is kept as the last one recorded.
  if (finished && cycle_.started && !id.empty() && id == cycle_.id) return;
  table_open_ = false;
  table_ = RecordTable();
  // The items of an earlier cycle say nothing about this one.
  values_.Drop(Block::kEventItem);
  // A finished cycle without an id cannot be compared with the last one and is recorded. An
  // unfinished one is not.
  const bool recorded = finished && (id.empty() || id != LastCycle());
  // Must run before cycle_ is replaced, since it stores the old id. When a new record follows, the
  // running flag is left to StartCycle, which emits false before true.
  CloseCycle(!recorded);
  cycle_ = Cycle();
  cycle_.seen = true;
  if (!recorded) return;
  cycle_.id = id;
  CycleTime start{DeviceTime(values_.Text(Block::kCycle, kCycleRoot, "time_start")), true};
  // The end time stands in for an absent start time and is marked as not from the device.
  if (!IsValid(start.time)) start = {DeviceTime(values_.Text(Block::kCycle, kCycleRoot, "time_end")), false};
  if (!IsValid(start.time)) {
    cycle_.pending = true;  // the first event's time will do
    return;
  }
  StartCycle(start);
}

void CTokenAssemblyZared85xx30::StartCycle(const CycleTime& start) {
  cycle_.pending = false;
  cycle_.started = true;
  // False and then true, so that a run still open in the queue ends before the new one begins.
  EmitValue(CTokenValueRunning(false));
  EmitValue(CTokenValueRunning(true));
  WriteHeader(values_, start, *this);
  zared_report::SetInitialRequestParameter(GetParser(), 0);
}

void CTokenAssemblyZared85xx30::OnEventItemEnd() {
  if (cycle_.pending) {
    // Starts the delayed record before the item is written, so the header comes ahead of the
    // item's lines. A time that is absent or does not parse is replaced by the current one.
    const std::string time = values_.Text(Block::kEventItem, kEventItemPath, "|time");
    COleDateTime start = time.empty() ? COleDateTime() : CDateTimeHelpers::ParseTimeOfDay(time.c_str());
    if (time.empty() || !IsValid(start)) start = COleDateTime::GetCurrentTime();
    StartCycle({start, false});
  }
  if (!cycle_.started || cycle_.footer_written) return;
  WriteEventItem(values_, *this);
}

void CTokenAssemblyZared85xx30::OnCycleBlockEnd() {
  // Reached with a pending start when the cycle had no event items; the current time is then used.
  if (cycle_.pending) StartCycle({COleDateTime::GetCurrentTime(), false});
  // The cycle block can arrive again while its record is open for further curve pages; this keeps
  // the footer from being written twice.
  if (!cycle_.started || cycle_.footer_written) return;
  cycle_.footer_written = true;
  CycleTime end{DeviceTime(values_.Text(Block::kCycle, kCycleRoot, "time_end")), true};
  if (!IsValid(end.time)) {
    end = {DeviceTime(values_.Text(Block::kCycle, kCycleRoot, "time_start")), false};
    if (!IsValid(end.time)) end.time = COleDateTime::GetCurrentTime();
  }
  WriteFooter(values_, end, *this);
}

void CTokenAssemblyZared85xx30::OnRecordTableStart() {
  table_open_ = true;
  // Counting starts from zero on each page; the offset the page states gives its rows their place
  // in the whole curve.
  table_ = RecordTable();
  RunRecordTable();
}

void CTokenAssemblyZared85xx30::RunRecordTable() {
  // The curve of a cycle not recorded is dropped.
  if (!table_open_ || !cycle_.started || values_.Get(Block::kGraphic) == nullptr) return;
  RecordTable& t = table_;
  // The four figures must be known before labels and values are counted, since rows and times are
  // worked out from them.
  if (!ReadFigure(values_, "record_count_length", t.length) || !ReadFigure(values_, "record_count_offset", t.offset) ||
      !ReadFigure(values_, "record_count_total", t.total) || !ReadFigure(values_, "record_interval", t.interval)) {
    return;
  }
  // A curve of no rows is complete at once, which lets OnGraphicEnd close the record.
  if (t.total == 0) t.done = true;
  if (t.interval == 0) t.interval = kDefaultInterval;
  if (values_.Has(Block::kGraphic, kLabelPath)) {
    ++t.columns;
    // Taken out once counted, because this method runs at several points and would otherwise count
    // the same label again. The row value below is handled alike.
    values_.Consume(Block::kGraphic, kLabelPath);
  }
  if (values_.Has(Block::kGraphic, kRowValuePath)) {
    AddSample(values_.Text(Block::kGraphic, kGraphicRoot, "record_table|record|val"));
    values_.Consume(Block::kGraphic, kRowValuePath);
  }
}

void CTokenAssemblyZared85xx30::AddSample(const std::string& text) {
  RecordTable& t = table_;
  if (t.columns == 0) {
    // No column to put it in: the device sends its labels first.
    if (!t.orphan_reported) Report("Zared 85xx30: a curve value came before the column labels; it is dropped");
    t.orphan_reported = true;
    return;
  }
  // Values arrive row by row, so the running number gives both places: with 9 columns, value 20 is
  // column 2 of row 2, both counted from 0. Values are counted even when skipped below, or the
  // later ones would shift.
  const unsigned long n = t.values++;
  const unsigned long column = n % t.columns;
  const unsigned long row = n / t.columns;
  if (t.done || row >= static_cast<unsigned long>(t.length)) return;
  if (column < kSensorColumns) {
    double reading = std::strtod(text.c_str(), nullptr);
    // Written as a negated range so that a NaN, which fails both comparisons, also becomes 0.
    if (!(reading >= 0.0 && reading < kNoReading)) reading = 0.0;
    const auto sample = static_cast<ULONG>(WholeSample(reading, kDoubleReading));
    if (!t.row) t.row = MakeManaged<CTokenGeneric>();
    AddValueTo(CTokenValueSensor(kSensors[column].identifier, sample), t.row.Get());
  }
  // The row is finished with its last column, even if that column feeds no sensor.
  if (column + 1 != t.columns) return;
  // Seconds since the start of the curve: row 2 of a page with offset 100 and interval 4 gives 102
  // * 4 = 408 s, which is stored as a fraction of a day, about 0.00472.
  const double elapsed = static_cast<double>(row + static_cast<unsigned long>(t.offset)) * static_cast<double>(t.interval);
  if (!t.row) t.row = MakeManaged<CTokenGeneric>();
  AddValueTo(CTokenValueTimeSpan(elapsed / kSecondsPerDay), t.row.Get());
  QueueToken(t.row.Get());
  // Letting go of the queued row makes the next value start a new one.
  t.row = nullptr;
  // Row 49 of a page with offset 100 is the 150th row, so a total of 150 is reached and the curve
  // is done.
  if (row + static_cast<unsigned long>(t.offset) + 1 >= static_cast<unsigned long>(t.total)) t.done = true;
}

// The end of a curve page: the page that completes the curve ends the
// cycle's record.
void CTokenAssemblyZared85xx30::OnGraphicEnd() {
  RunRecordTable();
  // A page that does not complete the curve leaves the record open for the next one.
  if (table_open_ && cycle_.started && table_.done) CloseCycle(true);
  table_open_ = false;
}

// The open record ends here; its id is kept as the last cycle recorded.
void CTokenAssemblyZared85xx30::CloseCycle(bool with_flag) {
  // Makes a second call harmless: without an open record no flag is emitted and no id is stored.
  if (!cycle_.started) return;
  cycle_.started = false;
  if (with_flag) EmitValue(CTokenValueRunning(false));
  if (!cycle_.id.empty()) StoreLastCycle(cycle_.id);
}

std::string CTokenAssemblyZared85xx30::LastCycle() {
  // The parameters are asked once; afterwards the member holds the answer, even if they gave none.
  if (!last_loaded_) {
    last_loaded_ = true;
    const CStoreProtocolParameters* parameters = Parameters(GetParser());
    if (parameters != nullptr && parameters->IsValid()) last_cycle_ = parameters->GetLastCycle().GetString();
  }
  return last_cycle_;
}

void CTokenAssemblyZared85xx30::StoreLastCycle(const std::string& id) {
  // Counts as loaded from here on, so LastCycle does not overwrite the new id with the stored one.
  // The member keeps it even when the parameters refuse it.
  last_loaded_ = true;
  last_cycle_ = id;
  if (GetParser() == nullptr) return;
  if (!zared_report::SetLastCycleParameter(GetParser(), CComVariant(id.c_str()))) {
    Report("Zared 85xx30: the last cycle recorded cannot be kept in the protocol parameters");
  }
}

void CTokenAssemblyZared85xx30::Report(const std::string& text) {
  if (GetLog() != nullptr) GetLog()->Report(text);
}

}  // namespace kelo::parsers::zared_xkm::family_85xx30
