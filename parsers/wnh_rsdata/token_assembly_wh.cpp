/*
 * Turns the device's lines, each a "{>}" mark, a letter, three digits and a text, into parser
 * tokens. OnMatch gathers the parts of one line, and OnRecord then files the text under its number
 * or acts on it. Later records draw on the filed ones: a V record takes date and time from the C
 * records to detect a start, which also emits the D and C values. An H record lays out the report,
 * gives the result and ends the cycle.
 */
#include "parsers/wnh_rsdata/token_assembly_wh.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "parsers/regex_module/token_value_text_as.h"
#include "parsers/spread_sheet/spread_sheet_parser_ext.h"
#include "platform/com/module_resources.h"

namespace kelo::parsers::wnh_rsdata {

using kelo::parsers::CComParser;
using kelo::parsers::CTokenValueResult;
using kelo::parsers::CTokenValueSensorString;
using kelo::parsers::CTokenValueText;
using kelo::parsers::tvkCycleCounter;
using kelo::parsers::tvkDateStart;
using kelo::parsers::tvkDeviceId;
using kelo::parsers::tvkProgramName;
using kelo::parsers::tvkRunning;
using kelo::parsers::tvkSucceeded;
using kelo::parsers::tvkTime;
using kelo::parsers::tvkTimeStart;
using kelo::parsers::tvkTimeout;

namespace {

using kelo::parsers::regex::kTextRefuseEmpty;

constexpr kelo::parsers::regex::ExpressionRow kRows[] = {
    {"\\{>\\}([A-Z])([0-9]{3})\\s(.*)$", kDataLine},
    {"(.*)$", kOtherLine},
};

constexpr LCID kGerman = 1031;
constexpr LCID kItalian = 1040;
constexpr LCID kEnglishUk = 2057;
constexpr LCID kEnglish = 9;

// The C and D records whose field 1 the cycle takes.
constexpr unsigned kProgramRecord = 1;
constexpr unsigned kCounterRecord = 2;
constexpr unsigned kTimeRecord = 3;
constexpr unsigned kDateRecord = 4;
constexpr unsigned kSerialRecord = 3;

constexpr UINT kIdsResultOk = 20601;
constexpr UINT kIdsResultError = 20604;

// Splits at every bar and keeps empty fields: "a||b" gives three. An empty text still gives one
// empty field, so callers may read field 0 without a check.
std::vector<std::string> Fields(const std::string& text) {
  std::vector<std::string> fields;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t bar = text.find('|', begin);
    fields.push_back(text.substr(begin, bar == std::string::npos ? std::string::npos : bar - begin));
    if (bar == std::string::npos) return fields;
    begin = bar + 1;
  }
}

std::string TrimLeft(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  return first == std::string::npos ? std::string() : text.substr(first);
}

// A module text in the ANSI page, with one number formatted into it.
std::string ModuleText(UINT id, unsigned long number) {
  const std::u16string wide = kelo::com::LoadString(id);
  std::string format;
  for (char16_t c : wide) format.push_back(c < 0x100 ? static_cast<char>(c) : '?');
  // The 24 spare bytes leave room for the digits of the number, at most 20 for 64 bits, and the
  // terminator.
  std::string text(format.size() + 24, '\0');
  const int written = std::snprintf(text.data(), text.size(), format.c_str(), number);
  text.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
  return text;
}

// A date or time of a record field, read under the locale; VT_EMPTY when
// it does not read.
VARIANT ReadDate(int kind, const std::string& text, LCID locale) {
  CTokenValueTextAs value(kind, text.c_str(), VT_DATE, kTextRefuseEmpty, locale);
  VARIANT out{};
  if (!value.IsRefused() && value.GetValue().vt == VT_DATE) {
    out.vt = VT_DATE;
    out.date = value.GetValue().date;
  }
  return out;
}

}  // namespace

std::span<const kelo::parsers::regex::ExpressionRow> RsDataExpressions() { return kRows; }

CTokenAssemblyWh::CTokenAssemblyWh(CComParser* parser) : CTokenAssemblyRegExCapped(kMaxLineBytes, parser) {
  AddExpressions(kRows);
}

// Groups 1 to 3 only store their part; group 0 handles the record and resets them, so it has to
// arrive after the others.
void CTokenAssemblyWh::OnMatch(const char* text, int tokenId, int group) {
  if (text == nullptr || tokenId != kDataLine) return;
  switch (group) {
    case 1: letter_ = text[0]; break;
    case 2: number_ = static_cast<unsigned>(std::strtoul(text, nullptr, 10)); break;
    case 3: {
      text_ = text;
      // What follows the last '~' is a check field, not data: "Serial|LS01~1A" is filed as
      // "Serial|LS01".
      const std::size_t check = text_.rfind('~');
      if (check != std::string::npos) text_.resize(check);
      break;
    }
    case 0:
      OnRecord();
      letter_ = 0;
      number_ = 0;
      text_.clear();
      break;
    default: break;
  }
}

void CTokenAssemblyWh::OnRecord() {
  switch (letter_) {
    case 'C': OnCycleRecord(number_, text_); break;
    case 'D': device_[number_] = text_; break;
    case 'E': errors_[number_] = text_; break;
    case 'I': information_[number_] = text_; break;
    case 'S': OnStatus(number_, text_); break;
    case 'V': OnValues(text_); break;
    case 'H': OnReport(text_); break;
    default: break;
  }
}

void CTokenAssemblyWh::OnCycleRecord(unsigned number, const std::string& text) {
  // The program record opens a new cycle, so what was filed for the last one goes, errors
  // included. The D records describe the device and stay, as does the last start, which
  // DetectStart compares with.
  if (number == kProgramRecord) {
    cycle_.clear();
    errors_.clear();
    information_.clear();
    status_.clear();
  }
  cycle_[number] = text;
}

void CTokenAssemblyWh::OnStatus(unsigned number, const std::string& text) {
  status_[number] = text;
  EmitULong(tvkTimeout, kStatusTimeoutMs);
  // Once an error is filed, each further status gives the error result again.
  EmitErrorResult();
}

void CTokenAssemblyWh::OnValues(const std::string& text) {
  // The start has to come before the values, so that they fall into the cycle it opens.
  DetectStart();
  const std::vector<std::string> fields = Fields(text);
  for (const RsDataSensor& sensor : kSensors) {
    // Field 0 is the time, so sensor fields count from 1 in "10:15:30|134.5|2.25"; a short record
    // just leaves out the sensors it has no field for.
    if (sensor.field < fields.size()) {
      AddValue(CTokenValueSensorString(sensor.identifier, fields[sensor.field].c_str(), sensor.factor, 0.0));
    }
  }
  CTokenValueTextAs time(tvkTime, fields[0].substr(0, 8).c_str(), VT_DATE, kTextRefuseEmpty, kGerman);
  if (!time.IsRefused() && time.GetValue().vt == VT_DATE) AddValue(time);
  FlushToken();
}

void CTokenAssemblyWh::OnReport(const std::string& text) {
  EmitValue(CTokenValueText(""));
  for (const std::string& line : scanner_.Scan(text)) EmitValue(CTokenValueText(line.c_str()));
  // With an error filed the cycle is not marked as succeeded. Without one it is, but the OK text
  // also needs at least one status record.
  if (!EmitErrorResult()) {
    EmitBool(tvkSucceeded, true);
    if (!status_.empty()) EmitValue(CTokenValueResult(ModuleText(kIdsResultOk, 0).c_str()));
  }
  // This comes last, so that the report's lines and the result still belong to the running cycle.
  EmitBool(tvkRunning, false);
}

// Runs for every V record, and does nothing until both the date and the time record of the cycle
// can be read.
void CTokenAssemblyWh::DetectStart() {
  const VARIANT date = ReadDate(tvkDateStart, FieldOf(cycle_, kDateRecord), kEnglishUk);
  if (date.vt != VT_DATE) return;
  const VARIANT time = ReadDate(tvkTimeStart, FieldOf(cycle_, kTimeRecord), kItalian);
  if (time.vt != VT_DATE) return;
  const double day = std::floor(date.date);
  // Joins the whole days of the date with the day fraction of the time: 23/05/2011 is day 40686
  // and 10:15:00 adds about 0.427.
  const double start = day + std::fabs(time.date - std::trunc(time.date));
  // Later samples of the same cycle give the same start and stop here, so a cycle is announced
  // once.
  if (has_start_ && start == start_) return;
  has_start_ = true;
  start_ = start;
  // Going to false first ends a cycle that had no report, before the new one begins.
  EmitBool(tvkRunning, false);
  EmitBool(tvkRunning, true);
  EmitIdentityTable();
  EmitIdentity();
}

void CTokenAssemblyWh::EmitIdentityTable() {
  kelo::parsers::CSpreadSheetParserExt table;
  long row = 0;
  for (const Records* records : {&device_, &cycle_}) {
    for (const auto& [number, text] : *records) {
      const std::vector<std::string> fields = Fields(text);
      // A record needs both a name and a value to get a row; row advances only then, so skipped
      // records leave no gaps.
      if (fields.size() < 2) continue;
      const std::string name = TrimLeft(fields[0]);
      const std::string value = TrimLeft(fields[1]);
      if (name.empty() || value.empty()) continue;
      table.SetCell(row, 0, name.c_str());
      table.SetCell(row, 1, value.c_str());
      ++row;
    }
  }
  table.AddTextToken(this, kelo::parsers::CSpreadSheetParserExt::kFramed | kelo::parsers::CSpreadSheetParserExt::kSkipEmpty);
}

void CTokenAssemblyWh::EmitIdentity() {
  const std::string serial = FieldOf(device_, kSerialRecord);
  const std::string counter = FieldOf(cycle_, kCounterRecord);
  const std::string program = FieldOf(cycle_, kProgramRecord);
  CTokenValueTextAs device(tvkDeviceId, serial.c_str(), VT_BSTR, kelo::parsers::regex::kTextValue, kEnglish);
  if (!device.IsRefused()) AddValue(device);
  // Date and time are read under the same locales as in DetectStart, so what was accepted there is
  // accepted here.
  CTokenValueTextAs date(tvkDateStart, FieldOf(cycle_, kDateRecord).c_str(), VT_DATE, kTextRefuseEmpty, kEnglishUk);
  if (!date.IsRefused()) AddValue(date);
  CTokenValueTextAs time(tvkTimeStart, FieldOf(cycle_, kTimeRecord).c_str(), VT_DATE, kTextRefuseEmpty, kItalian);
  if (!time.IsRefused()) AddValue(time);
  CTokenValueTextAs name(tvkProgramName, program.c_str(), VT_BSTR, kelo::parsers::regex::kTextValue, kEnglish);
  if (!name.IsRefused()) AddValue(name);
  CTokenValueTextAs cycles(tvkCycleCounter, counter.c_str(), VT_UI4, kelo::parsers::regex::kTextValue, kEnglish);
  if (!cycles.IsRefused()) AddValue(cycles);
  FlushToken();
}

bool CTokenAssemblyWh::EmitErrorResult() {
  if (errors_.empty()) return false;
  // The first entry is the lowest error number: errors 12 and 5 give 5. The return value tells
  // OnReport to withhold success.
  EmitValue(CTokenValueResult(ModuleText(kIdsResultError, errors_.begin()->first).c_str()));
  return true;
}

// Field 1 is the value after the name: "Program|134 Universal" gives "134 Universal". A missing
// record and one without a bar both give an empty text, which the date and time readers refuse.
std::string CTokenAssemblyWh::FieldOf(const Records& records, unsigned number) const {
  const auto record = records.find(number);
  if (record == records.end()) return {};
  const std::vector<std::string> fields = Fields(record->second);
  return fields.size() > 1 ? fields[1] : std::string();
}

}  // namespace kelo::parsers::wnh_rsdata
