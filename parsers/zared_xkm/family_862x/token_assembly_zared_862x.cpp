#include "parsers/zared_xkm/family_862x/token_assembly_zared_862x.h"

#include <string>
#include <string_view>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/framework/store_lines.h"
#include "parsers/framework/token_value.h"
#include "parsers/framework/token_value_kind.h"
#include "parsers/zared_report/device_services.h"
#include "parsers/zared_xkm/family_862x/codes_862x.h"
#include "parsers/zared_xkm/family_862x/device_state_862x.h"
#include "parsers/zared_xkm/family_862x/paragraphs_862x.h"
#include "parsers/zared_xkm/parser_strings.h"
#include "parsers/zared_xkm/token_assembly_zared_xkm.h"
#include "parsers/zared_xkm/xkm_values.h"

namespace kelo::parsers::zared_xkm::family_862x {

using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

using json::CJsonValue;
using json::JsonType;

constexpr std::string_view kDataSetMark = "KeloData";
constexpr char kSessionTokenPath[] = "KeloDataUserLoginContent|SESSION_TOKEN";
// The headers of the cycle's answer: an answer other than 2xx carries an
// error body, no cycle.
constexpr char kCycleHeaders[] = "KeloDataCycleHeaders";
constexpr char kResult[] = "RESULT";

class CValuesMaps862x final : public CValuesMaps {
 public:
  bool AcceptsMap(LONG id) const override { return id != -1; }
};

}  // namespace

CTokenAssemblyZared862x::CTokenAssemblyZared862x(CComParser* parser)
    : CTokenAssemblyJsonDocuments(parser, "Zared 862x: "), maps_(MakeManagedAs<CValuesMaps, CValuesMaps862x>()) {}

const CStringEnumMap& CTokenAssemblyZared862x::Codes() const { return Codes862x(); }

CValuesMap* CTokenAssemblyZared862x::Map(long code) const { return maps_->GetMap(code).Get(); }

std::size_t CTokenAssemblyZared862x::KeptValues() const {
  std::size_t count = 0;
  for (long code = 1; code <= kUserLoginResult; ++code) {
    if (const CValuesMap* map = Map(code)) count += map->GetCount();
  }
  return count;
}

CTokenPtr CTokenAssemblyZared862x::PopToken() {
  CTokenPtr token = CTokenAssemblyJsonDocuments::PopToken();
  if (token || !last_cycle_pending_) return token;
  // The state engine has taken the record's last token and closed it.
  last_cycle_pending_ = false;
  if (!zared_report::SetLastCycleParameter(GetParser(), CComVariant(last_cycle_.c_str())) && GetLog() != nullptr) {
    GetLog()->Report("Zared 862x: the last cycle read cannot be kept in the protocol parameters");
  }
  return token;
}

void CTokenAssemblyZared862x::ForgetDocument() {
  CTokenAssemblyJsonDocuments::ForgetDocument();
  depth_ = 0;
  stack_ = json::CTagStackJson();
  data_set_ = 0;
  in_cycle_headers_ = false;
}

void CTokenAssemblyZared862x::Apply(const Staged& item) {
  switch (item.item) {
    case Item::kOpen: Open(item); break;
    case Item::kValue: Value(item); break;
    case Item::kClose: Close(item); break;
  }
}

void CTokenAssemblyZared862x::Open(const Staged& item) {
  ++depth_;
  // A data set is a member of the document's object; a member named so
  // deeper down is only a member.
  if (depth_ == 2 && item.name.find(kDataSetMark) != std::string::npos) {
    stack_ = json::CTagStackJson();
    data_set_ = Codes().Lookup(item.name);
    if (data_set_ <= 0) data_set_ = -1;
    // Each data set replaces what its name held.
    if (data_set_ > 0) maps_->Remove(data_set_);
    in_cycle_headers_ = item.name == kCycleHeaders;
    if (in_cycle_headers_) cycle_result_ = 0;
  }
  if (data_set_ == 0) return;
  stack_.Push(CJsonValue(item.type, item.name.c_str()));
}

void CTokenAssemblyZared862x::Value(const Staged& item) {
  if (in_cycle_headers_ && depth_ == 2 && item.name == kResult) cycle_result_ = AsNumber(item.value);
  if (data_set_ <= 0) return;
  stack_.CountScalar();
  const std::string path = stack_.GetPath(json::CTagStackJson::kAppendIndex, item.name.c_str());
  if (path.size() > kMaxKeyPathBytes) {
    ReportCap(kCapKeyPath, "a key path is longer than is kept and its value is dropped");
    return;
  }
  if (path == kSessionTokenPath) {
    // Sealed in the parameters and kept nowhere else.
    if (!zared_report::SetSessionParameter(GetParser(), item.value) && GetLog() != nullptr) {
      GetLog()->Report("Zared 862x: the session token cannot be kept in the protocol parameters");
    }
    return;
  }
  CValuesMap* map = Map(data_set_);
  if (map != nullptr && map->GetCount() >= kMaxMapEntries && !map->Has(path.c_str())) {
    ReportCap(kCapEntries, "a value map is full and a new value is dropped");
    return;
  }
  maps_->SetValue(data_set_, path.c_str(), item.value);
}

void CTokenAssemblyZared862x::Close(const Staged& item) {
  if (depth_ == 0) return;
  if (depth_ == 2 && data_set_ != 0) {
    const long code = data_set_;
    data_set_ = 0;
    in_cycle_headers_ = false;
    if (code > 0) EndDataSet(code);
  } else if (data_set_ != 0) {
    stack_.Pop(CJsonValue(item.type, item.name.c_str()));
  }
  --depth_;
}

void CTokenAssemblyZared862x::EndDataSet(long code) {
  switch (code) {
    case kState: ShowState(*this); break;
    case kCycle:
      if (cycle_result_ == 0 || (cycle_result_ >= 200 && cycle_result_ <= 299)) {
        Report();
      } else if (GetLog() != nullptr) {
        GetLog()->Report("Zared 862x: the device answered " + std::to_string(cycle_result_) +
                         " for a cycle; its answer is not recorded");
      }
      cycle_result_ = 0;
      maps_->Remove(kCycle);
      break;
    case kDeviceLoginHeaders:
    case kDeviceRegisterHeaders:
    case kUserLoginHeaders: ShowLoginResult(*this, code); break;
    default: break;
  }
}

// One cycle data set, one record: running false (a cycle still open ends),
// running true, the identity, the cycle and its list entry, the report's
// lines, running false.
void CTokenAssemblyZared862x::Report() {
  const std::string number = AsText(zared_report::ReadValue(&Codes(), Map(kCycle), kCycleNo));
  CStoreProtocolParameters* parameters = zared_report::GetProtocolParameterSection(GetParser());
  if (!number.empty() && parameters != nullptr && number == parameters->GetLastCycle().GetString()) {
    if (GetLog() != nullptr) GetLog()->Report("Zared 862x: cycle " + number + " is recorded already; it is not recorded again");
    return;
  }
  auto table = MakeManaged<CReportTable862x>();
  auto list = MakeManaged<CParagraph862xSpupros>(this, table);
  auto ident = MakeManaged<CParagraph862xIdent>(this, table);
  auto cycle = MakeManaged<CParagraph862xCycle>(this, table);
  list->Run();
  table->AddSeparator(CReportTable862x::kRule | CReportTable862x::kAfterRowsOnly);
  ident->Run();
  table->AddSeparator(CReportTable862x::kRule | CReportTable862x::kAfterRowsOnly);
  cycle->Run();
  if (!list->HasContent() && !ident->HasContent() && !cycle->HasContent()) return;
  zared_report::SetInitialRequestParameter(GetParser(), 0);
  FlushToken();
  EmitValue(CTokenValueRunning(false));
  EmitValue(CTokenValueRunning(true));
  for (zared_report::CParagraphContent* paragraph : {static_cast<zared_report::CParagraphContent*>(ident.Get()),
                                                     static_cast<zared_report::CParagraphContent*>(cycle.Get()),
                                                     static_cast<zared_report::CParagraphContent*>(list.Get())}) {
    for (CTokenPtr token = paragraph->PopToken(); token; token = paragraph->PopToken()) QueueToken(token.Get());
  }
  // Without a start of the device's the record starts when it was read:
  // the record says so.
  if (!list->GaveStart()) {
    table->AddSeparator(CReportTable862x::kRule | CReportTable862x::kAfterRowsOnly);
    table->WriteRow(Text(kIdsStartNotFromDevice), CReportTable862x::Text(), 0);
  }
  table->Render(*this);
  EmitValue(CTokenValueRunning(false));
  last_cycle_ = number;
  last_cycle_pending_ = !number.empty();
}

}  // namespace kelo::parsers::zared_xkm::family_862x
