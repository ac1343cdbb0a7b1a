#include "parsers/framework/store_process_data.h"

#include <cstring>
#include <string>
#include <vector>

#include "record_format/process_data.h"
#include "parsers/framework/generic_config.h"
#include "parsers/framework/parser_ids.h"

namespace kelo::parsers {

using kelo::storage::spcEdit;
using kelo::storage::spcStatic;
using kelo::storage::spdDevice;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spdTitle;
using kelo::storage::sptDateTime;
using kelo::storage::sptDuration;
using kelo::storage::sptEnum;
using kelo::storage::sptText;
using kelo::storage::spuClearing;
using kelo::storage::spuRequired;
using kelo::corelib::CKeloProperty;

namespace format = kelo::record_format;
namespace process_data = kelo::record_format::process_data;

namespace {

constexpr ULONG kDisplayRecord = spdDevice | spdRecord | spdPrint;
constexpr ULONG kUiRequiredClearing = spuRequired | spuClearing;
// The stage list holds the built-in names first; names learnt from the
// device are inserted before the last one.
constexpr std::size_t kMinimumStageNames = 5;

std::string Trimmed(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::vector<std::string> SplitLines(const char* text) {
  std::vector<std::string> lines;
  std::string current;
  for (const char* p = text; p != nullptr && *p != '\0'; ++p) {
    if (*p == '\n') {
      lines.push_back(Trimmed(current));
      current.clear();
    } else {
      current += *p;
    }
  }
  if (!current.empty()) lines.push_back(Trimmed(current));
  return lines;
}

bool EndsWithSeparator(const CString& text) {
  if (text.IsEmpty()) return false;
  char last = text.GetString()[text.GetLength() - 1];
  return last == ',' || last == '-' || last == '.' || last == ';';
}

}  // namespace

// --- Describers -------------------------------------------------------------

bool CStoreProcessData::DescribeStart(const CKeloProperty& p) const {
  p.SetDisplay(kDisplayRecord);
  p.SetControl(spcStatic);
  p.SetType(sptDateTime);
  return true;
}
// Qualified calls: a derived writer names the property before it calls the
// base, and a virtual call would name it again as the other property.
bool CStoreProcessData::DescribeEnd(const CKeloProperty& p) const { return CStoreProcessData::DescribeStart(p); }
bool CStoreProcessData::DescribeDuration(const CKeloProperty& p) const {
  p.SetDisplay(kDisplayRecord);
  p.SetControl(spcStatic);
  p.SetType(sptDuration);
  return true;
}
bool CStoreProcessData::DescribeStage(const CKeloProperty& p) const {
  p.SetDisplay(kDisplayRecord);
  p.SetControl(spcStatic);
  p.SetType(sptEnum);
  p.SetUi(spuClearing);
  return true;
}
bool CStoreProcessData::DescribeTitle(const CKeloProperty& p) const {
  p.SetDisplay(kDisplayRecord | spdTitle);
  return true;
}
bool CStoreProcessData::DescribeChargeNumber(const CKeloProperty& p) const {
  p.SetDisplay(kDisplayRecord);
  p.SetControl(spcEdit);
  p.SetUi(spuRequired);
  p.SetType(sptText);
  return true;
}
bool CStoreProcessData::DescribeProgramName(const CKeloProperty& p) const {
  p.SetDisplay(kDisplayRecord);
  p.SetControl(spcStatic);
  p.SetType(sptText);
  p.SetUi(spuClearing);
  return true;
}
bool CStoreProcessData::DescribeResult(const CKeloProperty& p) const {
  p.SetDisplay(kDisplayRecord);
  p.SetControl(spcStatic);
  p.SetUi(kUiRequiredClearing);
  p.SetType(sptText);
  return true;
}
bool CStoreProcessData::DescribeFaultText(const CKeloProperty& p) const {
  return CStoreProcessData::DescribeResult(p);
}

CKeloProperty CStoreProcessData::Prepared(ULONG id) const {
  return PrepareProperty(id, [this, id](const CKeloProperty& p) {
    switch (id) {
      case process_data::kStart.id: return DescribeStart(p);
      case process_data::kEnd.id: return DescribeEnd(p);
      case process_data::kDuration.id: return DescribeDuration(p);
      case process_data::kStage.id: return DescribeStage(p);
      case process_data::kTitle.id: return DescribeTitle(p);
      case process_data::kChargeNumber.id: return DescribeChargeNumber(p);
      case process_data::kProgramName.id: return DescribeProgramName(p);
      case process_data::kResult.id: return DescribeResult(p);
      case process_data::kFaultText.id: return DescribeFaultText(p);
      default: return false;
    }
  });
}

// --- Values -----------------------------------------------------------------

bool CStoreProcessData::WriteDate(format::DateField field, bool guard, const COleDateTime& date) const {
  if (!IsValid() || !guard || date.GetStatus() != COleDateTime::valid) return false;
  return Checked(format::Store(Prepared(field.id), field, date, true, true));
}

bool CStoreProcessData::SetStartDateTime(const COleDateTime& date) const {
  return WriteDate(process_data::kStart, HasStart(), date);
}

bool CStoreProcessData::SetEndDateTime(const COleDateTime& date) const {
  return WriteDate(process_data::kEnd, HasEnd(), date);
}

COleDateTime CStoreProcessData::GetStartDateTime() const { return format::Read(*this, process_data::kStart); }
COleDateTime CStoreProcessData::GetEndDateTime() const { return format::Read(*this, process_data::kEnd); }

bool CStoreProcessData::UpdateDuration() const {
  if (!IsValid() || !HasDuration()) return false;
  CKeloProperty start = GetProperty(process_data::kStart.id);
  CKeloProperty end = GetProperty(process_data::kEnd.id);
  if (!start.IsValid() || !end.IsValid()) return false;
  double from = start.HasValue() ? start.GetValueDouble() : 0.0;
  double to = end.HasValue() ? end.GetValueDouble() : 0.0;
  double days = to >= from ? to - from : 0.0;
  return Checked(format::Store(Prepared(process_data::kDuration.id), process_data::kDuration, days, true, true));
}

double CStoreProcessData::GetDuration() const {
  COleDateTimeSpan duration = format::Read(*this, process_data::kDuration);
  return duration.GetStatus() == COleDateTimeSpan::valid ? static_cast<double>(duration) : -1.0;
}

bool CStoreProcessData::SetStage(ULONG code) const {
  if (!IsValid() || !HasStage()) return false;
  return Checked(format::Store(Prepared(process_data::kStage.id), process_data::kStage, code, true, true));
}

LONG CStoreProcessData::LookupStageName(const char* name) const {
  if (!IsValid() || !HasStage() || name == nullptr) return -1;
  CKeloProperty property = Prepared(process_data::kStage.id);
  std::vector<std::string> names = SplitLines(property.GetFormat().GetString());
  std::size_t n = names.size();
  if (n < kMinimumStageNames) return -1;
  // Only the name learnt last is looked at: a stage that comes back after
  // another gets a code of its own, as records of existing installations
  // have them.
  if (names[n - 2] == name) return static_cast<LONG>(n - 2);
  names.insert(names.end() - 1, name);
  std::string joined;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i != 0) joined += '\n';
    joined += names[i];
  }
  Checked(property.SetFormat(joined.c_str()));
  return static_cast<LONG>(n - 1);
}

CString CStoreProcessData::GetProgramName() const { return format::Read(*this, process_data::kProgramName); }

bool CStoreProcessData::SetProgramName(const char* text, bool append) const {
  if (!IsValid() || !HasProgramName() || text == nullptr) return false;
  CKeloProperty property = Prepared(process_data::kProgramName.id);
  CString value;
  if (append) {
    value = property.Build();
    value += " ";
  }
  value += text;
  return Checked(format::Store(property, process_data::kProgramName, value.GetString(), true, true));
}

bool CStoreProcessData::SetResult(const char* text) const {
  if (!IsValid() || !HasResult() || text == nullptr) return false;
  return Checked(format::Store(Prepared(process_data::kResult.id), process_data::kResult, text, true, true));
}

CString CStoreProcessData::GetFaultText() const { return format::Read(*this, process_data::kFaultText); }

bool CStoreProcessData::SetFaultText(const char* text, bool append) const {
  if (!IsValid() || !HasFaultText() || text == nullptr) return false;
  CKeloProperty property = Prepared(process_data::kFaultText.id);
  CString value;
  if (append) {
    value = property.Build();
    if (!value.IsEmpty() && *text != '\0') value += EndsWithSeparator(value) ? " " : ", ";
  }
  value += text;
  return Checked(format::Store(property, process_data::kFaultText, value.GetString(), true, true));
}

bool CStoreProcessData::EnsureTitle() const {
  if (!IsValid() || !HasTitle()) return false;
  return Prepared(process_data::kTitle.id).HasName();
}

bool CStoreProcessData::EnsureChargeNumber() const {
  if (!IsValid() || !HasChargeNumber()) return false;
  return Prepared(process_data::kChargeNumber.id).HasName();
}

// --- Generic ----------------------------------------------------------------

CStoreProcessDataGeneric::CStoreProcessDataGeneric(CGenericConfig* config) : config_(config) {}
CStoreProcessDataGeneric::~CStoreProcessDataGeneric() = default;

bool CStoreProcessDataGeneric::HasProgramName() const {
  return config_ && (config_->GetOptionalProperties() & 4) != 0;
}
bool CStoreProcessDataGeneric::HasResult() const { return config_ && (config_->GetOptionalProperties() & 8) != 0; }
bool CStoreProcessDataGeneric::HasFaultText() const {
  return config_ && (config_->GetOptionalProperties() & 0x10) != 0;
}

namespace {

bool Named(const CKeloProperty& p, UINT name_id, UINT format_id = 0) {
  p.SetName(StringId(name_id));
  if (format_id != 0) p.SetFormat(StringId(format_id));
  return true;
}

}  // namespace

bool CStoreProcessDataGeneric::DescribeStart(const CKeloProperty& p) const {
  Named(p, IDS_PARSER_CAPTION_START, IDS_PARSER_FORMAT_START);
  return CStoreProcessData::DescribeStart(p);
}
bool CStoreProcessDataGeneric::DescribeEnd(const CKeloProperty& p) const {
  Named(p, IDS_PARSER_CAPTION_END, IDS_PARSER_FORMAT_END);
  return CStoreProcessData::DescribeEnd(p);
}
bool CStoreProcessDataGeneric::DescribeDuration(const CKeloProperty& p) const {
  Named(p, IDS_PARSER_CAPTION_DURATION, IDS_PARSER_FORMAT_DURATION);
  return CStoreProcessData::DescribeDuration(p);
}
bool CStoreProcessDataGeneric::DescribeStage(const CKeloProperty& p) const {
  Named(p, IDS_PARSER_CAPTION_STATE, config_ ? config_->GetStateNamesStringId() : 0);
  return CStoreProcessData::DescribeStage(p);
}
bool CStoreProcessDataGeneric::DescribeTitle(const CKeloProperty& p) const {
  Named(p, IDS_PARSER_CAPTION_PARAMETERS);
  return CStoreProcessData::DescribeTitle(p);
}
bool CStoreProcessDataGeneric::DescribeChargeNumber(const CKeloProperty& p) const {
  Named(p, IDS_PARSER_CAPTION_LOAD_NUMBER);
  return CStoreProcessData::DescribeChargeNumber(p);
}
bool CStoreProcessDataGeneric::DescribeProgramName(const CKeloProperty& p) const {
  Named(p, IDS_PARSER_CAPTION_PROGRAM);
  return CStoreProcessData::DescribeProgramName(p);
}
bool CStoreProcessDataGeneric::DescribeResult(const CKeloProperty& p) const {
  Named(p, IDS_PARSER_CAPTION_RESULT);
  return CStoreProcessData::DescribeResult(p);
}
bool CStoreProcessDataGeneric::DescribeFaultText(const CKeloProperty& p) const {
  Named(p, IDS_PARSER_CAPTION_FAULT_CODE);
  return CStoreProcessData::DescribeFaultText(p);
}

}  // namespace kelo::parsers
