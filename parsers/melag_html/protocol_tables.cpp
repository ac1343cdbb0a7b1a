/*
 * Turns finished table rows into rows of the text table and, for header and data, into cycle
 * values and samples. The header must come first: its first row fixes the layout in PageState,
 * which then decides for the later tables which cells are copied, split or read. Status, result
 * and error texts are not emitted here but kept in the page's values, because the outcome is
 * settled only at the page's end. A page of unknown layout is still copied as text but gives no
 * samples.
 */
#include "parsers/melag_html/protocol_tables.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <initializer_list>
#include <utility>

#include "platform/corelib/text/string_helpers.h"
#include "parsers/framework/token_value.h"
#include "parsers/melag_html/melag_html_family.h"
#include "parsers/melag_html/parser_strings.h"
#include "parsers/stream/line_units.h"
#include "parsers/value_maps/token_value_sensor_float.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::melag_html {

using kelo::corelib::CStringHelpers;
namespace {

// Hides the string table of the same name in parser_strings.h only inside this unnamed namespace;
// used outside it, the bare name would be ambiguous.
constexpr LCID kGerman = 1031;
// Wide enough for any cell: the columns wrap only at the line breaks a
// cell holds.
constexpr long kLineBreaksOnly = 4096;
// Widths are compared with Count(), which is one past the last cell because cells count from 1:
// five cells give 6, three give 4.
constexpr int kWideHeaderCells = 6;
constexpr int kNarrowHeaderCells = 4;
// Where layouts 1 and 2 hold the readings when the captions do not say.
constexpr int kDefaultPressureCell = 5;
constexpr int kDefaultTemperatureCell = 6;
constexpr float kPressureFactor = 1.0f;
// The sensor is kept in tenths of a degree: 134.5 becomes 1345.
constexpr float kTemperatureFactor = 10.0f;

// A column whose cell breaks into lines behind each separator that a blank
// follows (so "Datum: 12.03.2024, Zeit: 10:15" breaks, "10:15" does not).
struct Split {
  int cell;
  char separator;
};

// The captions' units, written here in CP1252 and read from the page in the
// installation's ANSI page: converted once to that page.
const std::string& DegreesCaption() {
  // The literal is split before the C because a hex escape takes every hex digit that follows, and
  // C is one.
  static const std::string caption = kelo::text::Utf8ToAnsi("[\xC2\xB0" "C]");
  return caption;
}

std::string Trimmed(const std::string& text) { return std::string(TrimBlanks(text)); }

// Separator and blank both stay: "Zeit: 10:15" becomes "Zeit:", then " 10:15" on the next line. A
// separator at the very end adds no break.
std::string BreakLines(const std::string& text, char separator) {
  std::string lines;
  for (std::size_t i = 0; i < text.size(); ++i) {
    lines += text[i];
    if (text[i] == separator && i + 1 < text.size() && (text[i + 1] == ' ' || text[i + 1] == '\t')) lines += '\n';
  }
  return lines;
}

// A skipped cell leaves its column unset and the others keep their numbers, so columns stay the
// same as cell numbers.
void CopyRow(const RowInput& row, std::initializer_list<int> skipped = {}, std::initializer_list<Split> splits = {}) {
  // Taken once before the first cell is set, so that all cells land in the same new row.
  const auto index = static_cast<long>(row.sheet.GetRowCount());
  for (int cell = 1; cell < row.cells.Count(); ++cell) {
    if (std::find(skipped.begin(), skipped.end(), cell) != skipped.end()) continue;
    std::string text = row.cells.Get(cell);
    for (const Split& split : splits) {
      if (split.cell == cell) text = BreakLines(text, split.separator);
    }
    row.sheet.SetWrapWidth(cell, kLineBreaksOnly);
    row.sheet.SetCellText(index, cell, text);
  }
}

Layout LayoutOfWidth(int count) {
  if (count == kWideHeaderCells) return Layout::kWide;
  if (count == kNarrowHeaderCells) return Layout::kNarrow;
  return Layout::kUnknown;
}

Layout LayoutOf(const PageState& page) { return page.layout.value_or(Layout::kUnknown); }

// Accepts text behind the number: "17 abc" gives 17. A sign, a letter in front, an empty text or
// an overflow gives nothing.
std::optional<unsigned long> LeadingNumber(const std::string& text) {
  const std::string_view trimmed = TrimBlanks(text);
  unsigned long number = 0;
  auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), number);
  if (error != std::errc() || end == trimmed.data()) return std::nullopt;
  return number;
}

// Stricter than LeadingNumber: the whole cell must be the number, so "72" is a code and "72a" is
// not.
std::optional<int> FieldCode(const std::string& text) {
  const std::string_view trimmed = TrimBlanks(text);
  int code = 0;
  auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), code);
  if (error != std::errc() || end != trimmed.data() + trimmed.size() || trimmed.empty()) return std::nullopt;
  return code;
}

// The number replaces the placeholder as plain text, with no printf formatting: 17 in "Error: %lu"
// gives "Error: 17". A text without the placeholder gets the number appended.
std::string DeviceErrorText(unsigned long number) {
  const CComVariant text = stream::ModuleText(kIdsDeviceError);
  std::string format = stream::TextOf(&text);
  const std::size_t at = format.find("%lu");
  if (at == std::string::npos) return format + " " + std::to_string(number);
  return format.replace(at, 3, std::to_string(number));
}

// Layout 1 has the number in cell 2, layout 2 at the front of cell 3, before a "-": "17-abc" gives
// 17. When there is no number, or it is 0, the text of cell 3 is kept as it stands.
void TakeDeviceError(const RowInput& row) {
  const std::string& value = row.cells.Get(3);
  std::optional<unsigned long> number;
  switch (LayoutOf(row.page)) {
    case Layout::kWide: number = LeadingNumber(row.cells.Get(2)); break;
    case Layout::kNarrow: number = LeadingNumber(value.substr(0, value.find('-'))); break;
    case Layout::kUnknown: break;
  }
  row.page.values[kErrorText] = number.value_or(0) != 0 ? DeviceErrorText(*number) : value;
}

// A row whose first cell is no code yields no value; it has already been copied as text. For the
// stored codes, a later row with the same code replaces the earlier one.
void ReadFieldCode(const RowInput& row) {
  const std::optional<int> code = FieldCode(row.cells.Get(1));
  if (!code) return;
  const std::string& value = row.cells.Get(3);
  switch (*code) {
    case kStatus:
    case kResultText: row.page.values[*code] = value; break;
    case kErrorText: TakeDeviceError(row); break;
    case 30: row.tokens.EmitValue(CTokenValueProgramName(Trimmed(value).c_str(), CP_THREAD_ACP)); break;
    case 40: row.tokens.EmitValue(CTokenValueDateStart(value.c_str(), kGerman)); break;
    case 42:
      row.tokens.EmitValue(CTokenValueTimeStart(value.c_str(), kGerman));
      row.tokens.EmitValue(CTokenValueTimeEnd(value.c_str(), kGerman));
      break;
    case 45:
      if (auto counter = CycleCounterOf(value)) row.tokens.EmitValue(CTokenValueCycleCounter(counter->c_str()));
      break;
    case 155: row.tokens.EmitValue(CTokenValueTimeStart(value.c_str(), kGerman)); break;
    // Whatever follows a "(" is cut off: "10:52 (37)" is read as "10:52 ".
    case 156: row.tokens.EmitValue(CTokenValueTimeEnd(value.substr(0, value.find('(')).c_str(), kGerman)); break;
    case 160: row.tokens.EmitValue(CTokenValueDeviceId(Trimmed(value).c_str(), CP_THREAD_ACP)); break;
    default: break;
  }
}

// Runs on the first data row only, as the flag is set whether or not captions are found. The first
// cell with a unit wins. Pressure and temperature fall back to cells 5 and 6 in a known layout;
// volume has no fallback and may stay -1.
void ReadPositions(const CColumnCache& captions, PageState& page) {
  page.positions_read = true;
  for (int cell = 1; cell < captions.Count(); ++cell) {
    const std::string& caption = captions.Get(cell);
    int* kind = caption.find("[ml]") != std::string::npos     ? &page.volume_cell
                : caption.find("[mbar]") != std::string::npos ? &page.pressure_cell
                : caption.find(DegreesCaption()) != std::string::npos ? &page.temperature_cell
                                                                    : nullptr;
    if (kind != nullptr && *kind < 0) *kind = cell;
  }
  const bool known = page.layout == Layout::kWide || page.layout == Layout::kNarrow;
  if (page.pressure_cell < 0 && known) page.pressure_cell = kDefaultPressureCell;
  if (page.temperature_cell < 0 && known) page.temperature_cell = kDefaultTemperatureCell;
}

// A reading of the table: letters before the number are dropped; none for
// a text that is no number, and none for 0, which the device writes for a
// phase it measured nothing in.
std::optional<float> ReadReading(const std::string& text) {
  std::string lower = Trimmed(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  });
  // "P1013" is lowered to "p1013" and read from the "1" on; a text of letters alone has no such
  // place and gives nothing.
  const std::size_t first = lower.find_first_not_of("abcdefghijklmnopqrstuvwxyz");
  if (first == std::string::npos) return std::nullopt;
  bool ok = false;
  const float value = CStringHelpers::ParseFloat(lower.c_str() + first, &ok);
  if (!ok || value == 0.0f) return std::nullopt;
  return value;
}

// Cell numbers within a data row; the stage name is put together from two cells, of which the
// second may be empty.
struct PhaseCells {
  int start;
  int length;
  int name;
  int second_name;
};

// The flushes before and after make the four values one token, apart from whatever was being
// gathered.
void QueueSample(CTokenHelper& tokens, long seconds, float pressure, float temperature, const std::string& stage) {
  tokens.FlushToken();
  tokens.AddValue(CTokenValueTimeSpan(static_cast<int>(seconds), 0, 0));
  tokens.AddValue(CTokenValueSensorFloat(kPressureKey, pressure, kPressureFactor, 0.0f));
  tokens.AddValue(CTokenValueSensorFloat(kTemperatureKey, temperature, kTemperatureFactor, 0.0f));
  tokens.AddValue(CTokenValueStageExt(stage.c_str(), CP_THREAD_ACP));
  tokens.FlushToken();
}

// Either both samples are queued or neither. A start of "02:30" and a length of "01:10" give
// samples at 150 and 220 seconds with the same readings. The caption row passes through here too
// and drops out because its cells hold no times.
void MakeSamples(const RowInput& row, const PhaseCells& at) {
  const int pressure_cell = row.page.pressure_cell;
  const int temperature_cell = row.page.temperature_cell;
  if (pressure_cell < 0 || temperature_cell < 0) return;
  const int widest = std::max({at.start, at.length, at.name, at.second_name, pressure_cell, temperature_cell});
  // Count() is one past the last cell, so a highest cell of 7 needs a count of at least 8.
  if (row.cells.Count() < widest + 1) return;
  const std::optional<long> start = ReadPhaseTime(row.cells.Get(at.start));
  const std::optional<long> length = ReadPhaseTime(row.cells.Get(at.length));
  if (!start || !length) return;
  const std::optional<float> pressure = ReadReading(row.cells.Get(pressure_cell));
  const std::optional<float> temperature = ReadReading(row.cells.Get(temperature_cell));
  if (!pressure || !temperature) return;
  std::string stage = row.cells.Get(at.name);
  if (!row.cells.Get(at.second_name).empty()) stage += " " + row.cells.Get(at.second_name);
  if (stage.empty()) return;
  QueueSample(row.tokens, *start, *pressure, *temperature, stage);
  QueueSample(row.tokens, *start + *length, *pressure, *temperature, stage);
}

}  // namespace

// Only the leading digits of each part count, and seconds above 59 are taken: "02:30" and "1:90"
// both give 150. A negative part gives nothing.
std::optional<long> ReadPhaseTime(const std::string& text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  auto leading = [](std::string_view part) -> std::optional<long> {
    part = TrimBlanks(part);
    long value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc() || end == part.data() || value < 0) return std::nullopt;
    return value;
  };
  const std::optional<long> minutes = leading(std::string_view(text).substr(0, colon));
  const std::optional<long> seconds = leading(std::string_view(text).substr(colon + 1));
  // A device's phase lasts minutes; a count beyond a year is no time.
  constexpr long kMaxMinutes = 366L * 24 * 60;
  // Keeps the sums small: each part is at most 31622400 seconds, so start plus length is at most
  // 126489600, which fits the int that QueueSample casts to.
  if (!minutes || !seconds || *minutes > kMaxMinutes || *seconds > kMaxMinutes * 60) return std::nullopt;
  return *minutes * 60 + *seconds;
}

std::optional<std::string> CycleCounterOf(const std::string& text) {
  const std::size_t first = text.find('/');
  if (first == std::string::npos) return std::nullopt;
  const std::size_t second = text.find('/', first + 1);
  // In "12/345/6" the slashes are at 2 and 6, so three characters from 3 on give "345". Without a
  // second slash the rest is taken; "12/" gives an empty counter, not none.
  return Trimmed(text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
}

void HandleHeaderRow(const RowInput& row) {
  // Set once: later header rows of another width do not change it, even when the first row gave
  // kUnknown.
  if (!row.page.layout) row.page.layout = LayoutOfWidth(row.cells.Count());
  switch (LayoutOf(row.page)) {
    case Layout::kWide:
      // The skipped cells are missing from the text table only; ReadFieldCode still reads from the
      // full row. Model variant 1 leaves out cell 5 as well.
      if (row.model_variant == 1) {
        CopyRow(row, {4, 5}, {{3, ':'}});
      } else {
        CopyRow(row, {4}, {{3, ':'}});
      }
      break;
    case Layout::kNarrow: CopyRow(row, {}, {{3, ':'}}); break;
    case Layout::kUnknown: CopyRow(row); break;
  }
  ReadFieldCode(row);
}

void HandleDataRow(const RowInput& row) {
  if (!row.page.positions_read) ReadPositions(row.cells, row.page);
  // Alignment is set once, ahead of the table's first row; a cell still at -1 was not found and is
  // passed over.
  if (row.sheet.GetRowCount() == 0) {
    for (int cell : {row.page.pressure_cell, row.page.temperature_cell, row.page.volume_cell}) {
      if (cell > 0) row.sheet.SetColumnFlags(cell, kelo::parsers::CSpreadSheet::kRightAligned);
    }
  }
  switch (LayoutOf(row.page)) {
    case Layout::kWide:
      // Cell 7 is left out of the text but still serves as the second part of the stage name.
      CopyRow(row, {7});
      MakeSamples(row, {.start = 2, .length = 4, .name = 1, .second_name = 7});
      break;
    case Layout::kNarrow:
      CopyRow(row);
      MakeSamples(row, {.start = 3, .length = 4, .name = 1, .second_name = 2});
      break;
    case Layout::kUnknown: CopyRow(row); break;
  }
}

// Relies on the layout found in the header; the footer's own width is not looked at.
void HandleFooterRow(const RowInput& row) {
  switch (LayoutOf(row.page)) {
    case Layout::kWide: CopyRow(row, {3}, {{2, ','}, {4, ':'}}); break;
    case Layout::kNarrow: CopyRow(row, {}, {{2, ','}, {3, ':'}}); break;
    case Layout::kUnknown: CopyRow(row); break;
  }
}

void HandleStatisticRow(const RowInput& row) { CopyRow(row); }

}  // namespace kelo::parsers::melag_html
