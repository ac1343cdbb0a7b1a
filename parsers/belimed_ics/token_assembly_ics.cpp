#include "parsers/belimed_ics/token_assembly_ics.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "parsers/belimed_ics/field_splitter.h"
#include "parsers/belimed_ics/ics_expressions.h"
#include "parsers/belimed_ics/belimed_ics_family.h"
#include "parsers/regex_module/token_value_date_time.h"

namespace kelo::parsers::belimed_ics {

using kelo::parsers::CComParser;
using kelo::parsers::CTokenGeneric;
using kelo::parsers::CTokenHelper;
using kelo::parsers::CTokenValue;
using kelo::parsers::CTokenValueCycleCounter;
using kelo::parsers::CTokenValueDeviceId;
using kelo::parsers::CTokenValueProgramName;
using kelo::parsers::CTokenValueResult;
using kelo::parsers::CTokenValueSensorString;
using kelo::parsers::CTokenValueStageExt;
using kelo::parsers::CTokenValueText;
using kelo::parsers::CTokenValueTime;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkSucceeded;
using kelo::parsers::tvkTimeout;
using kelo::corelib::MakeManaged;

namespace {

// Year, month, day.
constexpr LCID kFrenchCanada = 0x0C0C;
constexpr LCID kEnglishUs = 1033;
// A curve file's rows come quickly: the cycle ends this long after its last.
constexpr ULONG kCurveTimeoutMs = 5000;
constexpr std::size_t kDateTimeLength = 19;

enum SummaryColumn : std::size_t {
  kDeviceColumn = 0,
  kCounterColumn = 1,
  kStartColumn = 3,
  kEndColumn = 4,
  kResultColumn = 5,
  kProgramColumn = 7,
};

enum CurveColumn : std::size_t { kTimeColumn = 2, kStageColumn = 4, kMessageColumn = 6, kFirstSensorColumn = 7 };

struct SensorColumn {
  int sensor;  // index into kSensors; -1: the column feeds none
  double factor;
};

// Columns 7 to 12 of a curve row, per layout.
constexpr SensorColumn kLayoutA[] = {{0, 10}, {1, 10}, {2, 1}, {3, 1}, {4, 1}, {5, 1}};
constexpr SensorColumn kLayoutB[] = {{-1, 0}, {6, 10}, {-1, 0}, {8, 10}, {7, 1}, {9, 1}};

// "yyyy-mm-dd?hh.mm.ss..." as "yyyy-mm-dd hh:mm:ss"; empty when too short.
std::string DateTimeText(const std::string& text) {
  if (text.size() < kDateTimeLength) return {};
  std::string out = text.substr(0, 10) + " " + text.substr(11, 8);
  std::replace(out.begin(), out.end(), '.', ':');
  return out;
}

bool IsSuccessResult(const std::string& text) {
  return text.size() >= 2 && text[1] == '-' && (text[0] == '0' || text[0] == '1');
}

}  // namespace

CTokenAssemblyIcs::CTokenAssemblyIcs(CComParser* parser) : CTokenAssemblyRegExModule(kNoLimit, parser) {
  AddExpressions(Expressions());
}

CTokenAssemblyIcs::FileKind CTokenAssemblyIcs::KindOfPath(const std::string& path) {
  std::size_t slash = path.find_last_of("\\/:");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::size_t point = name.rfind('.');
  if (point != std::string::npos) name.resize(point);
  if (name.size() < 2 || name[1] != '_') return kNone;
  switch (std::toupper(static_cast<unsigned char>(name[0]))) {
    case 'C': return kCurve;
    case 'K': return kSummary;
    case 'M': return kMessages;
    case 'P': return kParameters;
    default: return kNone;
  }
}

void CTokenAssemblyIcs::OnMatch(const char* text, int tokenId, int group) {
  if (text == nullptr || group != 1) return;
  if (tokenId == kMarkerLine) {
    OnMarker(text);
  } else if (file_kind_ != kNone) {
    OnFileLine(text);
  }
}

void CTokenAssemblyIcs::OnMarker(const char* path) {
  file_kind_ = KindOfPath(path);
  line_index_ = 0;
  column_names_.clear();
  summary_table_ = MakeManaged<kelo::parsers::CSpreadSheet>();
  row_ = nullptr;
}

void CTokenAssemblyIcs::OnFileLine(const char* text) {
  SplitLine line = SplitFields(text);
  for (std::size_t column = 0; column < line.fields.size(); ++column) OnField(line.fields[column], column);
  // A row cut short by a broken escape is no sample: it is dropped rather
  // than merged with the next line's.
  if (row_ && !line.broken) QueueToken(row_.Get());
  row_ = nullptr;
  ++line_index_;
}

void CTokenAssemblyIcs::OnField(const std::string& text, std::size_t column) {
  if (line_index_ == 0) {
    column_names_.push_back(text);
    if (file_kind_ == kCurve) EmitULong(tvkTimeout, kCurveTimeoutMs);
  } else if (file_kind_ == kSummary) {
    OnSummaryField(text, column);
  } else if (file_kind_ == kCurve) {
    OnCurveField(text, column);
  }
}

void CTokenAssemblyIcs::OnSummaryField(const std::string& text, std::size_t column) {
  if (column < column_names_.size() && summary_table_ && !text.empty()) {
    // A table at its bound takes no more rows; the values still go out.
    const auto row = static_cast<long>(summary_table_->GetRowCount());
    if (summary_table_->SetCellText(row, 0, column_names_[column])) summary_table_->SetCellText(row, 1, text);
  }
  switch (column) {
    case kDeviceColumn:
      EmitBool(tvkRunning, false);
      EmitBool(tvkRunning, true);
      EmitBool(tvkSucceeded, false);
      EmitValue(CTokenValueDeviceId(text.c_str()));
      return;
    case kCounterColumn: EmitValue(CTokenValueCycleCounter(text.c_str())); return;
    case kStartColumn:
    case kEndColumn: {
      std::string date_time = DateTimeText(text);
      if (date_time.empty()) return;
      if (column == kStartColumn) {
        EmitValue(CTokenValueDateTimeStart(date_time.c_str(), kFrenchCanada));
      } else {
        EmitValue(CTokenValueDateTimeEnd(date_time.c_str(), kFrenchCanada));
      }
      return;
    }
    case kResultColumn:
      EmitValue(CTokenValueResult(text.c_str()));
      if (IsSuccessResult(text)) EmitBool(tvkSucceeded, true);
      return;
    case kProgramColumn: EmitValue(CTokenValueProgramName(text.c_str())); return;
    default: break;
  }
  if (column + 1 != column_names_.size() || !summary_table_) return;
  if (summary_table_->GetRowCount() != 0) {
    std::string rule = summary_table_->RuleLine('-');
    std::string table = rule;
    for (std::size_t row = 0; row < summary_table_->GetRowCount(); ++row) {
      table += "\n" + summary_table_->FormatRow(static_cast<long>(row));
    }
    table += "\n" + rule;
    EmitValue(CTokenValueText(table.c_str()));
  }
  summary_table_ = nullptr;
}

void CTokenAssemblyIcs::OnCurveField(const std::string& text, std::size_t column) {
  switch (column) {
    case kTimeColumn: AddToRow(CTokenValueTime(text.c_str(), kEnglishUs)); return;
    case kStageColumn: AddToRow(CTokenValueStageExt(text.c_str())); return;
    case kMessageColumn:
      if (!text.empty()) EmitValue(CTokenValueText(text.c_str()));
      return;
    default: break;
  }
  if (column < kFirstSensorColumn || column >= kFirstSensorColumn + std::size(kLayoutA)) return;
  const SensorColumn& sensor =
      (GetDeviceSubtype() == kSubtypeLayoutA ? kLayoutA : kLayoutB)[column - kFirstSensorColumn];
  if (sensor.sensor < 0) return;
  AddToRow(CTokenValueSensorString(kSensors[sensor.sensor].identifier, text.c_str(), sensor.factor, 0));
}

void CTokenAssemblyIcs::AddToRow(const CTokenValue& value) {
  if (!row_) row_ = MakeManaged<CTokenGeneric>();
  CTokenHelper::AddValueTo(value, row_.Get());
}

}  // namespace kelo::parsers::belimed_ics
