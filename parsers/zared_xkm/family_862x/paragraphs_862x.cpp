#include "parsers/zared_xkm/family_862x/paragraphs_862x.h"

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/corelib/date_time/ole_date_time_ext.h"
#include "parsers/framework/token_value.h"
#include "platform/text/code_page.h"
#include "parsers/framework/token_value_kind.h"
#include "parsers/zared_xkm/family_862x/codes_862x.h"
#include "parsers/zared_xkm/family_862x/strings_862x.h"
#include "parsers/zared_xkm/family_862x/token_assembly_zared_862x.h"
#include "parsers/zared_xkm/parser_strings.h"
#include "parsers/zared_xkm/xkm_values.h"

namespace kelo::parsers::zared_xkm::family_862x {

using kelo::corelib::COleDateTimeExt;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using Text = CReportTable862x::Text;

constexpr unsigned kRuleAfterRows = CReportTable862x::kRule | CReportTable862x::kAfterRowsOnly;
constexpr unsigned kBlankAfterRows = CReportTable862x::kBlank | CReportTable862x::kAfterRowsOnly;
constexpr double kUnixEpochDate = 25569.0;  // 1970-01-01 as an automation date
constexpr double kMillisecondsPerDay = 86400000.0;
constexpr long kMaxPositions = 4096;

// Milliseconds since 1970 UTC, as local time; none for a text that is not
// a positive number.
bool FromUnixMilliseconds(const std::string& text, DATE& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long long ms = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || end == text.c_str() || *end != '\0' || ms <= 0) return false;
  COleDateTimeExt time(COleDateTime(kUnixEpochDate + static_cast<double>(ms) / kMillisecondsPerDay));
  if (!time.ToLocalTime() || !time.IsValid()) return false;
  out = time.m_dt;
  return true;
}

}  // namespace

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string TextWithNumber(unsigned id, long number) {
  std::string text = zared_xkm::Text(id);
  const std::size_t at = text.find("%lu");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(number));
  return text;
}

CParagraph862x::CParagraph862x(CTokenAssemblyZared862x* assembly, CManagedObjectPtr<CReportTable862x> table)
    : assembly_(assembly), table_(std::move(table)) {}

bool CParagraph862x::HasContent() const { return GetQueuedCount() > 0 || table_->Rows() > 0; }

CComVariant CParagraph862x::Read(long map, long code, long first, long second, long third) const {
  return zared_report::ReadValue(&assembly_->Codes(), assembly_->Map(map), code, first, second, third);
}

void CParagraph862x::Consume(long map, long code, long first, long second, long third) const {
  zared_report::ConsumeValue(&assembly_->Codes(), assembly_->Map(map), code, first, second, third);
}

void CParagraph862xSpupros::Run() {
  if (Assembly()->Map(kCycle) == nullptr) return;
  const CComVariant number = Read(kCycle, kCycleNo);
  if (IsMissing(number)) return;
  cycle_ = AsText(number);
  if (cycle_.empty() || Assembly()->Map(kSpupros) == nullptr) return;
  for (long position = 0; position < kMaxPositions; ++position) {
    if (IsMissing(Read(kSpupros, kListProgramId, position))) return;
    const CComVariant entry = Read(kSpupros, kListCycleNo, position);
    if (!IsMissing(entry) && AsText(entry) == cycle_) {
      WriteEntry(position);
      return;
    }
  }
}

void CParagraph862xSpupros::WriteEntry(long position) {
  EmitValue(CTokenValueCycleCounter(AsText(Read(kSpupros, kListCycleNo, position)).c_str()));
  const std::pair<long, int> times[] = {{kListStartTime, tvkDateTimeStart}, {kListEndTime, tvkDateTimeEnd}};
  const unsigned labels[] = {kIdsStartTime, kIdsEndTime};
  for (std::size_t i = 0; i < std::size(times); ++i) {
    const CComVariant value = Read(kSpupros, times[i].first, position);
    Table().WriteValueRow(value, zared_xkm::Text(labels[i]), 0);
    DATE date = 0;
    if (IsMissing(value) || !FromUnixMilliseconds(AsText(value), date)) continue;
    EmitValue(CTokenValueDate(date, times[i].second));
    if (times[i].second == tvkDateTimeStart) gave_start_ = true;
  }
  Table().WriteValueRow(Read(kSpupros, kListRunTime, position), zared_xkm::Text(kIdsRunTime), 0);
  const long result = AsNumber(Read(kSpupros, kListProcessResult, position));
  const bool succeeded = result == 1;
  const std::string text = result == 1   ? zared_xkm::Text(kIdsProcessFulfilled)
                           : result == 2 ? zared_xkm::Text(kIdsProcessNotFulfilled)
                                         : TextWithNumber(kIdsProcessUnknown, result);
  Table().WriteRow(text, zared_xkm::Text(kIdsProcessParameters), 0);
  EmitValue(CTokenValueSucceeded(succeeded));
  EmitValue(CTokenValueResult(text.c_str(), CP_THREAD_ACP));
}

void CParagraph862xIdent::Run() {
  if (Assembly()->Map(kIdent) == nullptr) return;
  constexpr std::pair<long, unsigned> kRows[] = {
      {kTechType, kIdsTechType}, {kFabNumber, kIdsFabNumber}, {kDeviceName, kIdsDeviceName},
      {kMatNumber, kIdsMatNumber}, {kVersion, kIdsVersion}, {kCommDate, kIdsCommDate},
      {kSystemLanguage, kIdsSystemLanguage},
  };
  for (const auto& row : kRows) {
    const CComVariant value = Read(kIdent, row.first);
    Table().WriteValueRow(value, zared_xkm::Text(row.second), 0);
    if (row.first == kFabNumber && !IsMissing(value)) EmitValue(CTokenValueDeviceId(AsText(value).c_str(), CP_THREAD_ACP));
  }
  for (long position = 1; position < kMaxPositions; ++position) {
    const CComVariant id = Read(kIdent, kSoftwareId, position);
    if (IsMissing(id)) break;
    if (position == 1) Table().WriteRow(Text(), zared_xkm::Text(kIdsSoftwareIds), 0);
    Table().WriteValueRow(id, std::string(), 0);
  }
}

void CParagraph862xCycle::Run() {
  auto header = MakeManaged<CParagraph862xCycleHeader>(Assembly(), SharedTable());
  header->Run();
  AdoptTokens(*header);
  auto blocks = MakeManaged<CParagraph862xCycleBlocks>(Assembly(), SharedTable());
  Table().AddSeparator(kRuleAfterRows);
  blocks->Run();
  AdoptTokens(*blocks);
  ListUnknownValues();
}

void CParagraph862xCycle::ListUnknownValues() {
  const CValuesMap* map = Assembly()->Map(kCycle);
  if (map == nullptr || map->IsEmpty()) return;
  Table().AddSeparator(kRuleAfterRows);
  Table().WriteRow(Text(), std::string("Unknown Values"), 0);
  Table().AddSeparator(kBlankAfterRows);
  for (const auto& [key, value] : map->Items()) {
    // The member's name: no array positions, no path.
    const std::size_t kept = key.find_last_not_of("|0123456789");
    const std::string member = kept == std::string::npos ? std::string() : key.substr(0, kept + 1);
    const std::size_t bar = member.rfind('|');
    Table().WriteValueRow(value, bar == std::string::npos ? member : member.substr(bar + 1), 0);
  }
}

void CParagraph862xCycleHeader::Run() {
  if (Assembly()->Map(kCycle) == nullptr) return;
  const CComVariant number = Read(kCycle, kCycleNo);
  Table().WriteValueRow(number, zared_xkm::Text(kIdsChargeNumber), 0);
  Consume(kCycle, kCycleNo);
  if (!IsMissing(number)) EmitValue(CTokenValueCycleCounter(AsText(number).c_str()));
  const CComVariant program = Read(kCycle, kProgramName);
  Table().WriteValueRow(program, zared_xkm::Text(kIdsProgramName), 0);
  Consume(kCycle, kProgramName);
  if (!IsMissing(program)) EmitValue(CTokenValueProgramName(AsText(program).c_str(), CP_THREAD_ACP));
  Table().WriteValueRow(Read(kCycle, kLoadCarrier), zared_xkm::Text(kIdsLoadCarrier), CReportTable862x::kSkipMissing);
  Consume(kCycle, kLoadCarrier);
  for (long position = 1; position < kMaxPositions; ++position) {
    const CComVariant module = Read(kCycle, kModule, position);
    if (IsMissing(module)) break;
    Consume(kCycle, kModule, position);
    if (position == 1) {
      Table().AddSeparator(kRuleAfterRows);
      Table().WriteRow(Text(), zared_xkm::Text(kIdsModule), 0);
    }
    Table().WriteValueRow(module, std::string(), CReportTable862x::kSkipMissing);
  }
  WriteMessages(kWarnings, kIdsWarnings);
  WriteMessages(kErrors, kIdsErrors);
}

void CParagraph862xCycleHeader::WriteMessages(long code, unsigned heading) {
  for (long position = 1; position < kMaxPositions; ++position) {
    const CComVariant message = Read(kCycle, code, position);
    if (IsMissing(message)) break;
    Consume(kCycle, code, position);
    if (position == 1) {
      Table().AddSeparator(kRuleAfterRows);
      Table().WriteRow(Text(), zared_xkm::Text(heading), 0);
    }
    std::string text = AsText(message);
    for (std::size_t start = 0;;) {
      const std::size_t slash = text.find_first_of("/\n", start);
      Table().WriteRow(Trimmed(text.substr(start, slash == std::string::npos ? std::string::npos : slash - start)),
                       std::string(), 0);
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
  }
}

}  // namespace kelo::parsers::zared_xkm::family_862x
