#include "parsers/endotechnik_drymaster/token_assembly_drymaster.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/corelib/date_time/date_time_helpers.h"
#include "platform/corelib/date_time/ole_date_time_span_ext.h"
#include "parsers/endotechnik_drymaster/parser_strings.h"
#include "parsers/framework/token_value.h"
#include "parsers/spread_sheet/spread_sheet_parser_ext.h"
#include "platform/atl/coledatetime.h"
#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::drymaster {

using kelo::corelib::CDateTimeHelpers;
using kelo::corelib::COleDateTimeSpanExt;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// Cells of a line.
constexpr std::size_t kCellSerialNumber = 1;
constexpr std::size_t kCellChannel = 2;
constexpr std::size_t kIdentityCells = 7;  // cells 0..6, table 1
constexpr std::size_t kCellStart = 8;      // hour, minute, second, day, month, year
constexpr std::size_t kCellEnd = 14;
constexpr std::size_t kCellDuration = 20;  // hours, minutes, seconds
constexpr std::size_t kCellCompressorDate = 23;
constexpr std::size_t kCellCompressorState = 24;
constexpr std::size_t kCellFirstHoseDate = 25;  // channel 1's; each channel has two cells
// A line without all the cells up to the compressor filter is no evidence
// of a finished cycle.
constexpr std::size_t kCellsOfAFinishedCycle = kCellCompressorState + 1;
// More digits than this may not fit an int; no cell of the device needs them.
constexpr std::size_t kMaxDigits = 9;
// Year, month and day of a compact date-time.
constexpr std::size_t kDigitsOfADate = 8;
constexpr std::uint64_t kSecondsPerHour = 3600;
constexpr std::uint64_t kSecondsPerMinute = 60;

constexpr unsigned kTableFlags = CSpreadSheetParserExt::kFramed | CSpreadSheetParserExt::kSkipEmpty;

std::string ModuleText(UINT id) { return kelo::text::FromUtf16(kelo::com::LoadString(id)); }

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The cells of one line, as texts and numbers.
class CLine {
 public:
  explicit CLine(const CTokenAssemblyCsv::Fields& fields) : fields_(fields) {}

  std::size_t Size() const { return fields_.size(); }
  bool Has(std::size_t cell) const { return cell < fields_.size(); }
  // The cell as it stands; "Invalid record" for a cell the line lacks.
  std::string Text(std::size_t cell) const { return Has(cell) ? fields_[cell] : ModuleText(kIdsInvalidRecord); }
  // A decimal integer (blanks around it, an optional "-"); none for a
  // missing cell or any other text.
  std::optional<int> Number(std::size_t cell) const {
    if (!Has(cell)) return std::nullopt;
    std::string_view text = Trimmed(fields_[cell]);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty() || text.size() > kMaxDigits) return std::nullopt;
    int value = 0;
    for (char c : text) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
  }

  // The local date-time of cells hour, minute, second, day, month, year
  // from `first` on; invalid when any is missing or out of range.
  COleDateTime DateTime(std::size_t first) const {
    COleDateTime value;
    value.SetStatus(COleDateTime::invalid);
    const std::optional<int> hour = Number(first), minute = Number(first + 1), second = Number(first + 2);
    const std::optional<int> day = Number(first + 3), month = Number(first + 4), year = Number(first + 5);
    if (!hour || !minute || !second || !day || !month || !year) return value;
    value.SetDateTime(*year, *month, *day, *hour, *minute, *second);
    return value;
  }

  // Hours, minutes and seconds from `first` on as a span; null when any is
  // missing or negative or the sum passes what a span counts.
  COleDateTimeSpanExt Span(std::size_t first) const {
    const std::optional<int> hours = Number(first), minutes = Number(first + 1), seconds = Number(first + 2);
    if (!hours || !minutes || !seconds || *hours < 0 || *minutes < 0 || *seconds < 0) return {};
    const std::uint64_t total = static_cast<std::uint64_t>(*hours) * kSecondsPerHour +
                                static_cast<std::uint64_t>(*minutes) * kSecondsPerMinute +
                                static_cast<std::uint64_t>(*seconds);
    if (total > UINT32_MAX) return {};
    return COleDateTimeSpanExt::FromSeconds(static_cast<ULONG>(total));
  }

  // The date cell of channel `channel`'s hose filter; none for a channel
  // below 1 or one whose cells the line does not hold.
  std::optional<std::size_t> HoseDateCell() const {
    const std::optional<int> channel = Number(kCellChannel);
    if (!channel || *channel < 1) return std::nullopt;
    const std::size_t offset = static_cast<std::size_t>(*channel - 1);
    if (offset >= fields_.size() / 2) return std::nullopt;  // 2 * offset cannot wrap
    const std::size_t cell = kCellFirstHoseDate + 2 * offset;
    if (cell + 1 >= fields_.size()) return std::nullopt;
    return cell;
  }

 private:
  const CTokenAssemblyCsv::Fields& fields_;
};

std::string Formatted(const COleDateTime& value, UINT format) {
  if (value.GetStatus() != COleDateTime::valid) return ModuleText(kIdsInvalidRecord);
  return value.Format(ModuleText(format).c_str()).str();
}

// The filter's date-time as the device writes it (year, month, day, hour,
// minute, second in digits, with "-", ":", "T" or blanks between them). A
// text without a whole date is none: the reader would take the missing
// fields from today.
std::string FilterDateTime(const CLine& line, std::optional<std::size_t> cell) {
  if (!cell || !line.Has(*cell)) return ModuleText(kIdsInvalidRecord);
  const std::string text = line.Text(*cell);
  std::size_t digits = 0;
  for (char c : text) digits += c >= '0' && c <= '9' ? 1 : 0;
  if (digits < kDigitsOfADate) return ModuleText(kIdsInvalidRecord);
  return Formatted(CDateTimeHelpers::ParseCompactDateTime(text.c_str()), kIdsDateTimeFormat);
}

void EmitEmptyLine(CTokenAssemblyData& data) { data.EmitValue(CTokenValueText("", 0, CP_THREAD_ACP), 0); }

void EmitIdentity(const CLine& line, CTokenAssemblyData& data) {
  CManagedObjectPtr<CSpreadSheetParserExt> table = MakeManaged<CSpreadSheetParserExt>();
  for (std::size_t cell = 0; cell < kIdentityCells; ++cell) {
    const long row = static_cast<long>(cell);
    table->SetCellId(row, 0, kIdsFirstIdentityLabel + static_cast<UINT>(cell));
    table->SetCellText(row, 1, line.Text(cell));
  }
  table->AddTextToken(&data, kTableFlags);
}

void EmitStartAndStop(const COleDateTime& start, const COleDateTime& end, CTokenAssemblyData& data) {
  CManagedObjectPtr<CSpreadSheetParserExt> table = MakeManaged<CSpreadSheetParserExt>();
  table->SetHeaderId(1, kIdsStart);
  table->SetHeaderId(2, kIdsStop);
  table->SetCellId(0, 0, kIdsDate);
  table->SetCellText(0, 1, Formatted(start, kIdsDateFormat));
  table->SetCellText(0, 2, Formatted(end, kIdsDateFormat));
  table->SetCellId(1, 0, kIdsTime);
  table->SetCellText(1, 1, Formatted(start, kIdsTimeFormat));
  table->SetCellText(1, 2, Formatted(end, kIdsTimeFormat));
  table->AddTextToken(&data, kTableFlags);
}

void EmitDuration(const COleDateTimeSpanExt& duration, CTokenAssemblyData& data) {
  CManagedObjectPtr<CSpreadSheetParserExt> table = MakeManaged<CSpreadSheetParserExt>();
  table->SetCellId(0, 0, kIdsDuration);
  table->SetCellText(0, 1, duration.IsValid() ? duration.Format(kIdsSpanFormat).str() : ModuleText(kIdsInvalidRecord));
  table->AddTextToken(&data, kTableFlags);
}

void EmitFilters(const CLine& line, CTokenAssemblyData& data) {
  CManagedObjectPtr<CSpreadSheetParserExt> table = MakeManaged<CSpreadSheetParserExt>();
  table->SetHeaderId(1, kIdsState);
  table->SetHeaderId(2, kIdsDateTime);
  table->SetCellId(0, 0, kIdsCompressorFilter);
  table->SetCellText(0, 1, line.Text(kCellCompressorState));
  table->SetCellText(0, 2, FilterDateTime(line, kCellCompressorDate));
  const std::optional<std::size_t> hose = line.HoseDateCell();
  table->SetCellId(1, 0, kIdsHoseFilter);
  table->SetCellText(1, 1, hose ? line.Text(*hose + 1) : ModuleText(kIdsInvalidRecord));
  table->SetCellText(1, 2, FilterDateTime(line, hose));
  table->AddTextToken(&data, kTableFlags);
}

// A date-time token of the kind, empty when the date-time is not valid.
CTokenValue DateTimeValue(const COleDateTime& value, int kind) {
  if (value.GetStatus() != COleDateTime::valid) return CTokenValue(kind);
  return CTokenValueDate(static_cast<DATE>(value), kind);
}

}  // namespace

CTokenAssemblyDryMaster::CTokenAssemblyDryMaster(CComParser* parser) : CTokenAssemblyCsv(parser) {
  SetSeparators(";", "", "");
}

void CTokenAssemblyDryMaster::OnFields(const Fields& fields) {
  const CLine line(fields);
  const COleDateTime start = line.DateTime(kCellStart);
  const COleDateTime end = line.DateTime(kCellEnd);
  const COleDateTimeSpanExt duration = line.Span(kCellDuration);
  CTokenAssemblyData& data = Data();
  data.EmitValue(CTokenValueRunning(true), 0);
  // A line without its serial number names no device: the device's id
  // stays as it was rather than becoming the missing cell's word.
  if (line.Has(kCellSerialNumber)) {
    data.EmitValue(CTokenValueDeviceId(line.Text(kCellSerialNumber).c_str()), kDataSkipEmpty);
  }
  data.EmitValue(DateTimeValue(start, tvkDateTimeStart), kDataSkipEmpty);
  EmitIdentity(line, data);
  EmitEmptyLine(data);
  EmitStartAndStop(start, end, data);
  EmitEmptyLine(data);
  EmitDuration(duration, data);
  EmitEmptyLine(data);
  EmitFilters(line, data);
  // The device writes a line when a drying cycle has ended; it carries no
  // result, so only a line that holds the whole cycle documents one that
  // finished. Anything less ends as cancelled.
  const bool finished = line.Size() >= kCellsOfAFinishedCycle && start.GetStatus() == COleDateTime::valid &&
                        end.GetStatus() == COleDateTime::valid && !(end < start) && duration.IsValid();
  if (finished) data.EmitValue(CTokenValueSucceeded(true), 0);
  data.EmitValue(DateTimeValue(end, tvkDateTimeEnd), kDataSkipEmpty);
  data.EmitValue(CTokenValueRunning(false), 0);
}

}  // namespace kelo::parsers::drymaster
