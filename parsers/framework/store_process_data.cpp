#include "parsers/framework/store_process_data.h"

#include <cstring>
#include <string>
#include <vector>

#include "parsers/framework/generic_config.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/record_layout.h"

using namespace kelo::parsers;
using namespace kelo::parsers::layout;

namespace {

constexpr ULONG kDisplayRecord = spdDevice | spdRecord | spdPrint;
constexpr ULONG kUiRequiredClearing = spuRequired | spuClearing;
// The stage list holds the built-in names first; names learnt from the
// device are inserted before the last one.
constexpr std::size_t kFirstLearntStage = 4;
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

bool CStoreProcessData::DescribeProperty10(const CKeloProperty& p) const {
  p.SetDisplay(kDisplayRecord);
  p.SetControl(spcStatic);
  p.SetType(sptDateTime);
  return true;
}
bool CStoreProcessData::DescribeProperty11(const CKeloProperty& p) const { return DescribeProperty10(p); }
bool CStoreProcessData::DescribeProperty12(const CKeloProperty& p) const {
  p.SetDisplay(kDisplayRecord);
  p.SetControl(spcStatic);
  p.SetType(sptDuration);
  return true;
}
bool CStoreProcessData::DescribeProperty13(const CKeloProperty& p) const {
  p.SetDisplay(kDisplayRecord);
  p.SetControl(spcStatic);
  p.SetType(sptEnum);
  p.SetUi(spuClearing);
  return true;
}
bool CStoreProcessData::DescribeProperty14(const CKeloProperty& p) const {
  p.SetDisplay(kDisplayRecord | spdTitle);
  return true;
}
bool CStoreProcessData::DescribeProperty15(const CKeloProperty& p) const {
  p.SetDisplay(kDisplayRecord);
  p.SetControl(spcEdit);
  p.SetUi(spuRequired);
  p.SetType(sptText);
  return true;
}
bool CStoreProcessData::DescribeProperty16(const CKeloProperty& p) const {
  p.SetDisplay(kDisplayRecord);
  p.SetControl(spcStatic);
  p.SetType(sptText);
  p.SetUi(spuClearing);
  return true;
}
bool CStoreProcessData::DescribeProperty17(const CKeloProperty& p) const {
  p.SetDisplay(kDisplayRecord);
  p.SetControl(spcStatic);
  p.SetUi(kUiRequiredClearing);
  p.SetType(sptText);
  return true;
}
bool CStoreProcessData::DescribeProperty18(const CKeloProperty& p) const { return DescribeProperty17(p); }

CKeloProperty CStoreProcessData::Prepared(ULONG id) const {
  return PrepareProperty(id, [this, id](const CKeloProperty& p) {
    switch (id) {
      case process_data::kStart: return DescribeProperty10(p);
      case process_data::kEnd: return DescribeProperty11(p);
      case process_data::kDuration: return DescribeProperty12(p);
      case process_data::kStage: return DescribeProperty13(p);
      case process_data::kTitle: return DescribeProperty14(p);
      case process_data::kChargeNumber: return DescribeProperty15(p);
      case process_data::kProgramName: return DescribeProperty16(p);
      case process_data::kResult: return DescribeProperty17(p);
      case process_data::kFaultText: return DescribeProperty18(p);
      default: return false;
    }
  });
}

// --- Values -----------------------------------------------------------------

bool CStoreProcessData::WriteDate(ULONG id, bool guard, bool, const COleDateTime& date) const {
  if (!IsValid() || !guard || date.GetStatus() != COleDateTime::valid) return false;
  return Prepared(id).SetValueDate(date, true, true);
}

bool CStoreProcessData::SetStartDateTime(const COleDateTime& date) const {
  return WriteDate(process_data::kStart, HasStart(), false, date);
}

bool CStoreProcessData::SetEndDateTime(const COleDateTime& date) const {
  return WriteDate(process_data::kEnd, HasEnd(), true, date);
}

static COleDateTime ReadDate(const CKeloStorage& section, ULONG id) {
  COleDateTime invalid;
  invalid.SetStatus(COleDateTime::invalid);
  if (!section.IsValid()) return invalid;
  CKeloProperty property = section.GetProperty(id, sofNoCreate);
  if (!property.IsValid() || !property.HasValue()) return invalid;
  return COleDateTime(property.GetValueDouble());
}

COleDateTime CStoreProcessData::GetStartDateTime() const { return ReadDate(*this, process_data::kStart); }
COleDateTime CStoreProcessData::GetEndDateTime() const { return ReadDate(*this, process_data::kEnd); }

bool CStoreProcessData::UpdateDuration() const {
  if (!IsValid() || !HasDuration()) return false;
  CKeloProperty start = GetProperty(process_data::kStart);
  CKeloProperty end = GetProperty(process_data::kEnd);
  if (!start.IsValid() || !end.IsValid()) return false;
  double from = start.HasValue() ? start.GetValueDouble() : 0.0;
  double to = end.HasValue() ? end.GetValueDouble() : 0.0;
  double days = to >= from ? to - from : 0.0;
  return Prepared(process_data::kDuration).SetValueDouble(days, VT_R8, true, true);
}

double CStoreProcessData::GetDuration() const {
  if (!IsValid()) return -1.0;
  CKeloProperty property = GetProperty(process_data::kDuration, sofNoCreate);
  if (!property.IsValid() || !property.HasValue()) return -1.0;
  return property.GetValueDouble();
}

bool CStoreProcessData::SetValue7(ULONG stage) const {
  if (!IsValid() || !HasStage()) return false;
  return Prepared(process_data::kStage).SetValueULong(stage, true, true);
}

LONG CStoreProcessData::LookupStageName(const char* name) const {
  if (!IsValid() || !HasStage() || name == nullptr) return -1;
  CKeloProperty property = Prepared(process_data::kStage);
  std::vector<std::string> names = SplitLines(property.GetFormat().GetString());
  std::size_t n = names.size();
  if (n < kMinimumStageNames) return -1;
  // Every name learnt so far is looked at, not only the latest: devices
  // that alternate between two stages must not grow the list each time.
  for (std::size_t i = n - 2;; --i) {
    if (names[i] == name) return static_cast<LONG>(i);
    if (i <= kFirstLearntStage) break;
  }
  names.insert(names.end() - 1, name);
  std::string joined;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i != 0) joined += '\n';
    joined += names[i];
  }
  property.SetFormat(joined.c_str());
  return static_cast<LONG>(n - 1);
}

CString CStoreProcessData::GetProgramName() const {
  if (!IsValid()) return {};
  CKeloProperty property = GetProperty(process_data::kProgramName, sofNoCreate);
  return property.IsValid() ? property.Build() : CString();
}

bool CStoreProcessData::SetProgramName(const char* text, bool append) const {
  if (!IsValid() || !HasProgramName() || text == nullptr) return false;
  CKeloProperty property = Prepared(process_data::kProgramName);
  CString value;
  if (append) {
    value = property.Build();
    value += " ";
  }
  value += text;
  return property.SetValueString(value.GetString(), true, true);
}

bool CStoreProcessData::SetText10(const char* text) const {
  if (!IsValid() || !HasResult() || text == nullptr) return false;
  return Prepared(process_data::kResult).SetValueString(text, true, true);
}

CString CStoreProcessData::GetText11() const {
  if (!IsValid()) return {};
  CKeloProperty property = GetProperty(process_data::kFaultText, sofNoCreate);
  return property.IsValid() ? property.Build() : CString();
}

bool CStoreProcessData::SetText11(const char* text, bool append) const {
  if (!IsValid() || !HasFaultText() || text == nullptr) return false;
  CKeloProperty property = Prepared(process_data::kFaultText);
  CString value;
  if (append) {
    value = property.Build();
    if (!value.IsEmpty() && *text != '\0') value += EndsWithSeparator(value) ? " " : ", ";
  }
  value += text;
  return property.SetValueString(value.GetString(), true, true);
}

bool CStoreProcessData::EnsureTitle() const {
  if (!IsValid() || !HasTitle()) return false;
  return Prepared(process_data::kTitle).HasName();
}

bool CStoreProcessData::EnsureChargeNumber() const {
  if (!IsValid() || !HasChargeNumber()) return false;
  return Prepared(process_data::kChargeNumber).HasName();
}

// --- Generic ----------------------------------------------------------------

CStoreProcessDataGeneric::CStoreProcessDataGeneric(CGenericConfig* config) : m_config(config) {}
CStoreProcessDataGeneric::~CStoreProcessDataGeneric() = default;

bool CStoreProcessDataGeneric::HasProgramName() const {
  return m_config && (m_config->GetOptionalProperties() & 4) != 0;
}
bool CStoreProcessDataGeneric::HasResult() const { return m_config && (m_config->GetOptionalProperties() & 8) != 0; }
bool CStoreProcessDataGeneric::HasFaultText() const {
  return m_config && (m_config->GetOptionalProperties() & 0x10) != 0;
}

namespace {

bool Named(const CKeloProperty& p, UINT name, UINT format = 0) {
  p.SetName(StringId(name));
  if (format != 0) p.SetFormat(StringId(format));
  return true;
}

}  // namespace

bool CStoreProcessDataGeneric::DescribeProperty10(const CKeloProperty& p) const {
  Named(p, IDS_PARSER_CAPTION_START, IDS_PARSER_FORMAT_START);
  return CStoreProcessData::DescribeProperty10(p);
}
bool CStoreProcessDataGeneric::DescribeProperty11(const CKeloProperty& p) const {
  Named(p, IDS_PARSER_CAPTION_END, IDS_PARSER_FORMAT_END);
  return CStoreProcessData::DescribeProperty11(p);
}
bool CStoreProcessDataGeneric::DescribeProperty12(const CKeloProperty& p) const {
  Named(p, IDS_PARSER_CAPTION_DURATION, IDS_PARSER_FORMAT_DURATION);
  return CStoreProcessData::DescribeProperty12(p);
}
bool CStoreProcessDataGeneric::DescribeProperty13(const CKeloProperty& p) const {
  Named(p, IDS_PARSER_CAPTION_STATE, m_config ? m_config->GetStateNamesStringId() : 0);
  return CStoreProcessData::DescribeProperty13(p);
}
bool CStoreProcessDataGeneric::DescribeProperty14(const CKeloProperty& p) const {
  Named(p, IDS_PARSER_CAPTION_PARAMETERS);
  return CStoreProcessData::DescribeProperty14(p);
}
bool CStoreProcessDataGeneric::DescribeProperty15(const CKeloProperty& p) const {
  Named(p, IDS_PARSER_CAPTION_LOAD_NUMBER);
  return CStoreProcessData::DescribeProperty15(p);
}
bool CStoreProcessDataGeneric::DescribeProperty16(const CKeloProperty& p) const {
  Named(p, IDS_PARSER_CAPTION_PROGRAM);
  return CStoreProcessData::DescribeProperty16(p);
}
bool CStoreProcessDataGeneric::DescribeProperty17(const CKeloProperty& p) const {
  Named(p, IDS_PARSER_CAPTION_RESULT);
  return CStoreProcessData::DescribeProperty17(p);
}
bool CStoreProcessDataGeneric::DescribeProperty18(const CKeloProperty& p) const {
  Named(p, IDS_PARSER_CAPTION_FAULT_CODE);
  return CStoreProcessData::DescribeProperty18(p);
}
