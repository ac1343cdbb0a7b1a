/*
 * Sorts the lines of a device's cycle files into token values. OnLine offers each line to the
 * file-line, data-row and header readers in that order, and the first that claims it ends the
 * search; what none claims is kept as text. A file line opens a cycle with provisional values,
 * data rows add samples and phases, and the header brings the device's own values.
 * awaiting_header_ links file line and header, so that a cycle cut short can be marked. The table
 * selector and label width are cached at first use, but Reset clears only the selector.
 */
#include "parsers/euronda_ovo/token_assembly_euronda_ovo.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "platform/corelib/date_time/date_time_helpers.h"
#include "parsers/euronda_ovo/information_field.h"
#include "parsers/euronda_ovo/ovo_codes.h"
#include "parsers/euronda_ovo/ovo_sensors.h"
#include "parsers/euronda_ovo/parser_strings.h"
#include "parsers/framework/token_value.h"
#include "parsers/regex_module/com_parser_ext.h"
#include "parsers/telegram_data/module_text.h"
#include "platform/atl/coledatetime.h"

namespace kelo::parsers::ovo {

using kelo::corelib::CDateTimeHelpers;
using kelo::corelib::MakeManaged;

namespace {

using telegram::ModuleFormat;
using telegram::ModuleText;

constexpr std::string_view kFileLinePrefix = "KeloFile:";

// Byte offsets where the header's columns begin; the header cell constants below are indices into
// this list. Cell 5 covers bytes 40 to 53, the 14 digits of a full date and time, and cell 16
// begins at byte 91, so a header of the shortest accepted length ends just before the operator.
constexpr unsigned kHeaderPositions[] = {0, 9, 29, 30, 32, 40, 54, 68, 72, 76, 80, 82, 84, 86, 88, 90, 91, 119};

// Header cells.
constexpr unsigned kDeviceIdCell = 1;
constexpr unsigned kStartCell = 5;
constexpr unsigned kEndCell = 6;
constexpr unsigned kResultCell = 8;
constexpr unsigned kAlarmCell = 13;
constexpr unsigned kOperatorCell = 16;

// Data row cells.
constexpr unsigned kPhaseCell = 6;
constexpr unsigned kSensor07Cell = 7;
constexpr unsigned kInformationCell = 8;

// The labels whose longest text sets where the values of the information
// lines begin.
constexpr unsigned kAlignedLabels[] = {
    kIdsLabelCovid,        kIdsLabelDynamic,       kIdsLabelExpiration,     kIdsLabelWater,      kIdsLabelInstallation,
    kIdsLabelLabels,       kIdsLabelFilter,        kIdsLabelDoorSeal,       kIdsLabelMaintenance,
    kIdsLabelMaintenanceDate, kIdsLabelTanks,      kIdsLabelModel,          kIdsLabelMacrophase, kIdsLabelOperator,
    kIdsLabelRelease,      kIdsLabelPressure,      kIdsLabelServicePack,    kIdsLabelBoardMenu,  kIdsLabelBoardPower,
    kIdsLabelVoltage,      kIdsLabelInOut,         kIdsLabelInfo,           kIdsLabelAlarm,      kIdsLabelStartOperator,
    kIdsLabelOtherLine,
};

constexpr std::string_view kBlanks = " \t";

// The result is a view into the argument, so the caller must copy it before that text changes or
// dies.
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  // Text of blanks alone leaves here; with npos as its start, substr would throw.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Values are handed on through c_str(), which would end at the first NUL. Removing the NULs keeps
// what follows: A, NUL, B becomes "AB".
std::string WithoutNul(std::string_view text) {
  std::string out(text);
  out.erase(std::remove(out.begin(), out.end(), '\0'), out.end());
  return out;
}

// Folds ASCII letters only, whatever the locale; other bytes must match exactly.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char a = text[i], b = prefix[i];
    if (a != b && !(a >= 'A' && a <= 'Z' && a - 'A' + 'a' == b) && !(b >= 'A' && b <= 'Z' && b - 'A' + 'a' == a)) {
      return false;
    }
  }
  return true;
}

// A date and time of the device, or nothing when the cell holds no full
// date: the compact reading would put today's date in for missing digits.
std::optional<COleDateTime> DeviceDate(std::string_view cell) {
  // Brings dates with separators to the compact form: "2024-03-05T14:07:09" becomes
  // "20240305140709".
  std::string compact;
  for (char c : cell) {
    if (c != '-' && c != ':' && c != 'T' && c != ' ') compact += c;
  }
  constexpr std::size_t kDateDigits = 8;
  // Eight digits are enough, as a date without a time. Any other character left over, a slash or a
  // NUL included, rejects the whole cell.
  if (compact.size() < kDateDigits || compact.find_first_not_of("0123456789") != std::string::npos) return {};
  const COleDateTime date = CDateTimeHelpers::ParseCompactDateTime(compact.c_str());
  // Eight digits can still name no real day, so the parsed status decides.
  if (date.GetStatus() != COleDateTime::valid) return {};
  return date;
}

// The leading hex digits; 0 for none, capped instead of wrapping.
unsigned long HexNumber(std::string_view text) {
  text = Trimmed(text);
  unsigned long value = 0;
  for (char c : text) {
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                             : -1;
    // Reading stops at the first other character: "1F" gives 1 * 16 + 15 = 31, "1G" gives 1.
    if (digit < 0) break;
    // Tested before the shift: above this bound the top four bits would be lost.
    if (value > (~0ul >> 4)) return ~0ul;
    value = (value << 4) | static_cast<unsigned long>(digit);
  }
  return value;
}

}  // namespace

CTokenAssemblyEurondaOvo::CTokenAssemblyEurondaOvo(CComParser* parser)
    : CTokenAssemblyLineExt(parser),
      cells_(MakeManaged<CTokenizerCsvSeparator>()),
      columns_(MakeManaged<CTokenizerCsvPosition>()) {
  cells_->SetSeparators(";", nullptr, nullptr);
  for (unsigned position : kHeaderPositions) columns_->AddPosition(position);
}

bool CTokenAssemblyEurondaOvo::OnLine(const char* text, unsigned length) {
  const std::string_view line(text, length);
  // A data row can be as long as a header, so the ";" test must run first; otherwise such a row
  // would be cut at the header's byte positions.
  if (OnFileLine(line) || OnDataRow(line) || OnHeaderLine(line)) return true;
  OnOtherLine(line);
  return true;
}

// For "KeloFile:C:\data\00012_5.ovo" the folder is cut off at the last backslash and the ending at
// the dot. That leaves "00012_5", hence counter "00012" and program "5".
bool CTokenAssemblyEurondaOvo::OnFileLine(std::string_view line) {
  if (!StartsWithNoCase(line, kFileLinePrefix)) return false;
  // A file that ends without its header kept the start of its file line.
  if (awaiting_header_) Data().EmitValue(CTokenValueText(ModuleText(kIdsLabelStartNotFromDevice).c_str()), 0);
  awaiting_header_ = false;
  // Comes after the note above, so that the note still belongs to the cycle that ends here.
  Data().EmitValue(CTokenValueRunning(false), 0);
  std::string_view name = line.substr(kFileLinePrefix.size());
  const std::size_t folder_end = name.find_last_of("/\\");
  if (folder_end != std::string_view::npos) name = name.substr(folder_end + 1);
  // Cuts at the first dot, not the last; a name without a dot stays whole.
  name = name.substr(0, name.find('.'));
  const std::size_t underscore = name.find('_');
  const std::string counter(name.substr(0, underscore));
  // Without an underscore the whole name is the counter and the program text is built from an
  // empty string.
  const std::string_view program = underscore == std::string_view::npos ? std::string_view() : name.substr(underscore + 1);
  // A name such as "_5.ovo" ends the old cycle but starts none, and no header is awaited. The line
  // still counts as handled.
  if (counter.empty()) return true;
  Data().AddValue(CTokenValueRunning(true), 0);
  Data().AddValue(CTokenValueCycleCounter(counter.c_str()), 0);
  Data().AddValue(CTokenValueProgramName(ProgramText(program).c_str()), 0);
  // Start and result are placeholders: the header adds the device's result, and its start where it
  // can be read.
  Data().AddValue(CTokenValueDate(COleDateTime::GetCurrentTime().m_dt, tvkDateTimeStart), 0);
  Data().AddValue(CTokenValueResult(ModuleText(kIdsProvisionalResult).c_str()), 0);
  awaiting_header_ = true;
  return true;
}

bool CTokenAssemblyEurondaOvo::OnDataRow(std::string_view line) {
  if (line.find(';') == std::string_view::npos) return false;
  // A row the tokenizer refuses is still claimed, so it is not tried as a header or kept as text.
  if (!cells_->Tokenize(line.data(), static_cast<unsigned>(line.size()))) return true;
  const unsigned cells = static_cast<unsigned>(cells_->GetCount());
  for (std::size_t i = 0; i < std::size(kSensors); ++i) {
    // kSensors and kSensorCells run in parallel: the same index must mean the same sensor in both.
    const SensorCell& sensor = kSensorCells[i];
    // This cell lies behind the phase, and a row of seven cells (0 to 6) ends before it.
    if (sensor.cell == kSensor07Cell && cells <= kSensor07Cell) continue;
    const std::string reading = cells_->GetCell(sensor.cell);
    const CTokenValueSensorString sample(kSensors[i].identifier, reading.c_str(), sensor.factor, sensor.offset);
    // Copied within this statement, because the view points into a temporary string that dies at
    // its end.
    const std::string shown(Trimmed(WithoutNul(reading)));
    // A blank cell simply means no reading; only text that gives no number is worth a report.
    if (sample.IsEmpty() && !shown.empty() && GetLog() != nullptr) {
      GetLog()->Report("the reading \"" + shown + "\" is not a number; no sample for " + kSensors[i].name);
    }
    Data().AddValue(sample, kDataSkipEmpty);
  }
  if (cells > kPhaseCell) {
    Data().AddValue(CTokenValueStageExt(PhaseText(cells_->GetCell(kPhaseCell), Selector()).c_str()), 0);
  }
  if (cells > kInformationCell) {
    const InformationLine information = ReadInformationField(cells_->GetCell(kInformationCell));
    // Label 0 means that the field holds nothing to write.
    if (information.label != 0) EmitInformation(information.label, information.value);
  }
  return true;
}

bool CTokenAssemblyEurondaOvo::OnHeaderLine(std::string_view line) {
  // Returning false hands the line back to OnLine, which keeps it as text.
  if (line.size() < kShortestHeader || !columns_->Tokenize(line.data(), static_cast<unsigned>(line.size()))) {
    return false;
  }
  // Cleared even if the start proves unreadable: AddStart writes its own note then, and the next
  // file line must not add a second.
  awaiting_header_ = false;
  const unsigned cells = static_cast<unsigned>(columns_->GetCount());
  if (cells > kDeviceIdCell) {
    std::string id = WithoutNul(columns_->GetCell(kDeviceIdCell));
    // What stands before a tab is no part of the id; counting the id's
    // characters from the cell's end would take the padding instead.
    const std::size_t tab = id.find('\t');
    if (tab != std::string::npos) id.erase(0, tab + 1);
    const std::string trimmed(Trimmed(id));
    if (!trimmed.empty()) Data().AddValue(CTokenValueDeviceId(trimmed.c_str()), 0);
  }
  if (cells > kStartCell) AddStart(columns_->GetCell(kStartCell), columns_->GetCell(kEndCell), cells);
  if (cells > kResultCell) {
    const Result result = ResultOf(columns_->GetCell(kResultCell));
    Data().AddValue(CTokenValueResult(result.text.c_str()), 0);
    Data().AddValue(CTokenValueSucceeded(result.succeeded), 0);
  }
  if (cells > kAlarmCell) {
    const unsigned long alarm = HexNumber(columns_->GetCell(kAlarmCell));
    // An empty or unreadable cell also gives 0 and so writes no alarm line.
    if (alarm != 0) EmitInformation(kIdsLabelAlarm, ModuleFormat(kIdsAlarmCode, alarm));
  }
  if (cells > kOperatorCell) {
    std::string name = WithoutNul(columns_->GetCell(kOperatorCell));
    // Here the text before the tab counts, the reverse of the device id. The copy is complete
    // before name, which the view points into, is overwritten.
    name = std::string(Trimmed(std::string_view(name).substr(0, name.find('\t'))));
    if (!name.empty()) EmitInformation(kIdsLabelStartOperator, name);
  }
  Data().EmitULong(tvkTimeout, kQuietAfterHeaderMs);
  return true;
}

// With only an end known, start and end become equal. Keeping the file's arrival time instead
// could put the start after the end.
void CTokenAssemblyEurondaOvo::AddStart(std::string_view start_cell, std::string_view end_cell, unsigned cells) {
  const std::optional<COleDateTime> start = DeviceDate(start_cell);
  const std::optional<COleDateTime> end = cells > kEndCell ? DeviceDate(end_cell) : std::nullopt;
  if (start) {
    Data().AddValue(CTokenValueDate(start->m_dt, tvkDateTimeStart), 0);
  } else {
    // The file line's start (the time the file came) stays unless the
    // device gave its end.
    if (end) Data().AddValue(CTokenValueDate(end->m_dt, tvkDateTimeStart), 0);
    Data().EmitValue(CTokenValueText(ModuleText(kIdsLabelStartNotFromDevice).c_str()), 0);
  }
  if (end) Data().AddValue(CTokenValueDate(end->m_dt, tvkDateTimeEnd), 0);
}

void CTokenAssemblyEurondaOvo::OnOtherLine(std::string_view line) {
  const std::string text = WithoutNul(line);
  if (!text.empty()) EmitInformation(kIdsLabelOtherLine, text);
}

// Pads after the colon so that values line up: if the widest label has 12 characters, the width is
// 14, and a label of 5 gets ": " and 7 more blanks. A label beyond that width is written unpadded.
void CTokenAssemblyEurondaOvo::EmitInformation(unsigned label, const std::string& value) {
  if (!label_width_) {
    std::size_t widest = 0;
    for (unsigned id : kAlignedLabels) widest = std::max(widest, ModuleText(id).size());
    label_width_ = widest + 2;
  }
  std::string line = ModuleText(label) + ": ";
  if (line.size() < *label_width_) line.append(*label_width_ - line.size(), ' ');
  line += value;
  Data().EmitValue(CTokenValueText(line.c_str()), 0);
}

long CTokenAssemblyEurondaOvo::Selector() {
  if (!selector_) {
    // A null parser, or one of another type, makes the cast null and selects 0, as a negative
    // subtype does.
    const auto* owner = dynamic_cast<const CComParserExt*>(GetParser());
    const long subtype = owner != nullptr ? owner->ReadDeviceSubtype() : 0;
    selector_ = subtype < 0 ? 0 : subtype;
  }
  return *selector_;
}

}  // namespace kelo::parsers::ovo
